// Google Benchmark: the table on the largest case and the parser and the list on texts of 63
// characters, each beside a reference that only moves the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>

#include "analyseur.hpp"
#include "liste.hpp"
#include "session.hpp"
#include "table.hpp"

namespace {

// 63 characters: the deepest nesting of groups on the left, and the longest chain of '!'.
const char GROUPES[] = "(((((((((((((((a.b).c).d).e).f).g).h).i).j).k).l).m).n).o).!!p)";
const std::string NEGATIONS = std::string(62, '!') + "a";

class Puits : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    benchmark::DoNotOptimize(s);
    return n;
  }
};

// The tree, the list and the table of the largest case, made once per benchmark.
struct PireCas {
  int erreur = 0;
  ArbreTenu arbre{ConstruireArbre(SEIZE_VARIABLES, &erreur)};
  ListeTenue liste{ConstruireListe(SEIZE_VARIABLES)};
  std::string table = Table();

  std::string Table() const {
    std::ostringstream sortie;
    ConstruireTable(liste.get(), arbre.get(), sortie);
    return sortie.str();
  }
};

void BM_Table_PireCas(benchmark::State& etat) {
  const PireCas cas;
  Puits puits;
  std::ostream sortie(&puits);
  for (auto _ : etat) ConstruireTable(cas.liste.get(), cas.arbre.get(), sortie);
  etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations() * cas.table.size()));
}
BENCHMARK(BM_Table_PireCas)->Unit(benchmark::kMicrosecond);

// Reference: the same bytes, already made, copied in blocks of 64 KiB into the same sink.
void BM_Reference_OctetsDeLaTable(benchmark::State& etat) {
  const PireCas cas;
  Puits puits;
  std::ostream sortie(&puits);
  for (auto _ : etat) {
    for (std::size_t i = 0; i < cas.table.size(); i += 65536) {
      char bloc[65536];
      const std::size_t n = std::min<std::size_t>(65536, cas.table.size() - i);
      std::memcpy(bloc, cas.table.data() + i, n);
      sortie.write(bloc, static_cast<std::streamsize>(n));
    }
  }
  etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations() * cas.table.size()));
}
BENCHMARK(BM_Reference_OctetsDeLaTable)->Unit(benchmark::kMicrosecond);

void BM_Analyseur(benchmark::State& etat, const char* texte) {
  for (auto _ : etat) {
    int erreur = 0;
    const ArbreTenu a(ConstruireArbre(texte, &erreur));
    benchmark::DoNotOptimize(a.get());
  }
}
BENCHMARK_CAPTURE(BM_Analyseur, pire_cas, SEIZE_VARIABLES);
BENCHMARK_CAPTURE(BM_Analyseur, groupes, GROUPES);
BENCHMARK_CAPTURE(BM_Analyseur, negations, NEGATIONS.c_str());

void BM_Liste(benchmark::State& etat, const char* texte) {
  for (auto _ : etat) {
    const ListeTenue l(ConstruireListe(texte));
    benchmark::DoNotOptimize(l.get());
  }
}
BENCHMARK_CAPTURE(BM_Liste, pire_cas, SEIZE_VARIABLES);
BENCHMARK_CAPTURE(BM_Liste, groupes, GROUPES);

// Reference for both: reading the text once, byte by byte.
void BM_Reference_LectureDuTexte(benchmark::State& etat) {
  for (auto _ : etat) {
    const char* texte = SEIZE_VARIABLES;
    benchmark::DoNotOptimize(texte);
    benchmark::DoNotOptimize(std::strlen(texte));
  }
}
BENCHMARK(BM_Reference_LectureDuTexte);

}  // namespace

BENCHMARK_MAIN();

// Google Benchmark: the table on the largest case and the parser and the list on texts of 63
// characters, each beside a reference that only moves the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "analyseur.hpp"
#include "liste.hpp"
#include "session.hpp"
#include "table.hpp"

namespace {

// 63 characters: the deepest nesting of groups on the left, and the longest chain of '!'.
const char GROUPES[] = "(((((((((((((((a.b).c).d).e).f).g).h).i).j).k).l).m).n).o).!!p)";
const std::string NEGATIONS = std::string(62, '!') + "a";

// A sink that takes every byte and keeps none.
Sortie Puits() {
  return CreerSortie([](const char* octets, std::size_t taille) {
    benchmark::DoNotOptimize(octets);
    return Depot{taille, 0};
  });
}

// The tree, the list and the table of the largest case, made once per benchmark.
struct PireCas {
  int erreur = 0;
  ArbreTenu arbre{ConstruireArbre(SEIZE_VARIABLES, &erreur)};
  ListeTenue liste{ConstruireListe(SEIZE_VARIABLES)};
  std::string table = Table();

  std::string Table() const {
    std::string texte;
    Sortie sortie = VersTexte(texte);
    ConstruireTable(liste.get(), arbre.get(), sortie);
    Vider(sortie);
    return texte;
  }
};

void BM_Table_PireCas(benchmark::State& etat) {
  const PireCas cas;
  Sortie sortie = Puits();
  for (auto _ : etat) ConstruireTable(cas.liste.get(), cas.arbre.get(), sortie);
  etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations() * cas.table.size()));
}
BENCHMARK(BM_Table_PireCas)->Unit(benchmark::kMicrosecond);

// Reference: the same bytes, already made, copied in blocks of 64 KiB into the same sink.
void BM_Reference_OctetsDeLaTable(benchmark::State& etat) {
  const PireCas cas;
  Sortie sortie = Puits();
  for (auto _ : etat) {
    for (std::size_t i = 0; i < cas.table.size(); i += 65536) {
      char bloc[65536];
      const std::size_t n = std::min<std::size_t>(65536, cas.table.size() - i);
      std::memcpy(bloc, cas.table.data() + i, n);
      Ecrire(sortie, bloc, n);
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

#include "table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>

#include "analyseur.hpp"
#include "session.hpp"
#include "tables_attendues.hpp"

namespace {

std::string Table(const char* texte) {
  int erreur = 0;
  const ArbreTenu a(ConstruireArbre(texte, &erreur));
  EXPECT_EQ(erreur, 0) << texte;
  const ListeTenue l(ConstruireListe(texte));
  std::ostringstream sortie;
  ConstruireTable(l.get(), a.get(), sortie);
  return sortie.str();
}

struct CasTable {
  const char* nom;
  const char* texte;
  const char* table;
};

const CasTable TABLES[] = {
    {"vrai", "1", SANS_VARIABLE},
    {"groupe_de_constantes", "(0+1)", SANS_VARIABLE},
    {"variable_seule", "a", VARIABLE_SEULE},
    {"non", "!a", NON},
    {"variable_repetee", "(a+!a)", TIERS_EXCLU},
    {"et", "(a.b)", ET},
    {"colonnes_dans_l_ordre_des_codes", "(b.a)", ET},
    {"capitale_avant_minuscule", "(a.!A)", CAPITALE_AVANT},
    {"trois_variables", "((a.b)+c)", TROIS_VARIABLES},
};

class ConstruireTableTest : public testing::TestWithParam<CasTable> {};

TEST_P(ConstruireTableTest, TableEncadreeOctetPourOctet) {
  EXPECT_EQ(Table(GetParam().texte), GetParam().table);
}

INSTANTIATE_TEST_SUITE_P(Expressions, ConstruireTableTest, testing::ValuesIn(TABLES), NomDuCas);

// The largest table: every row spells its own number in base 2, and only the last is true.
TEST(ConstruireTableTest, SeizeVariables) {
  const std::string texte = SEIZE_VARIABLES;
  const std::string bordure = " " + std::string(36, '-') + "\n";
  std::string attendu =
      bordure + "| a b c d e f g h i j k l m n o p    |\n|" + std::string(36, ' ') + "|\n";
  for (std::uint32_t rang = 0; rang < 65536; ++rang) {
    attendu += "|";
    for (int k = 15; k >= 0; --k) attendu += (rang >> k) & 1 ? " 1" : " 0";
    attendu += rang == 65535 ? "  1 |\n" : "  0 |\n";
  }
  attendu += bordure;
  EXPECT_EQ(Table(texte.c_str()), attendu);
}

// Every number of variables, so that each width of the first group of digits and every number
// of groups is laid out: the disjunction of the first n letters, true on every row but the
// first.
class ToutesLesLargeurs : public testing::TestWithParam<int> {};

TEST_P(ToutesLesLargeurs, ChaqueRangeeEpelleSonNumero) {
  const int n = GetParam();
  std::string texte(1, 'a');
  for (int k = 1; k < n; ++k) texte = "(" + texte + "+" + static_cast<char>('a' + k) + ")";
  const std::string bordure = " " + std::string(2 * n + 4, '-') + "\n";
  std::string attendu = bordure + "|";
  for (int k = 0; k < n; ++k) attendu += std::string(" ") + static_cast<char>('a' + k);
  attendu += "    |\n|" + std::string(2 * n + 4, ' ') + "|\n";
  for (std::uint32_t rang = 0; rang < (1u << n); ++rang) {
    attendu += "|";
    for (int k = n - 1; k >= 0; --k) attendu += (rang >> k) & 1 ? " 1" : " 0";
    attendu += rang == 0 ? "  0 |\n" : "  1 |\n";
  }
  EXPECT_EQ(Table(texte.c_str()), attendu + bordure);
}

INSTANTIATE_TEST_SUITE_P(Variables, ToutesLesLargeurs, testing::Range(1, 17), [](const auto& info) {
  return std::to_string(info.param) + "_variables";
});

// A sink that refuses every byte and counts how often it was asked.
class SortiePleine : public std::streambuf {
 public:
  int appels = 0;

 protected:
  int_type overflow(int_type) override { return ++appels, traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return ++appels, 0; }
};

TEST(ConstruireTableTest, SArreteQuandLaSortieEchoue) {
  const char* const texte = SEIZE_VARIABLES;
  int erreur = 0;
  const ArbreTenu a(ConstruireArbre(texte, &erreur));
  const ListeTenue l(ConstruireListe(texte));
  SortiePleine pleine;
  std::ostream sortie(&pleine);
  ConstruireTable(l.get(), a.get(), sortie);
  EXPECT_EQ(pleine.appels, 1);
}

struct CasPuissance {
  std::uint64_t a;
  std::int32_t b;
  std::uint64_t resultat;
};

class PuissanceTest : public testing::TestWithParam<CasPuissance> {};

TEST_P(PuissanceTest, Valeur) {
  EXPECT_EQ(Puissance(GetParam().a, GetParam().b), GetParam().resultat);
}

const CasPuissance PUISSANCES[] = {
    {2, 0, 1}, {2, 1, 2}, {2, 16, 65536}, {2, 31, 2147483648u}, {3, 4, 81}, {0, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Exposants, PuissanceTest, testing::ValuesIn(PUISSANCES),
                         [](const auto& info) {
                           return std::to_string(info.param.a) + "_puissance_" +
                                  std::to_string(info.param.b);
                         });

}  // namespace

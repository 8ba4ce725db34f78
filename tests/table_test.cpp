#include "table.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "analyseur.hpp"
#include "session.hpp"
#include "tables_attendues.hpp"

namespace {

// The table of the tree of the accepted text arbre, over the list built from the text liste.
std::string Table(const char* arbre, const char* liste) {
  int erreur = 0;
  const ArbreTenu a(ConstruireArbre(arbre, &erreur));
  EXPECT_EQ(erreur, 0) << arbre;
  const ListeTenue l(ConstruireListe(liste));
  std::string texte;
  Sortie sortie = VersTexte(texte);
  ConstruireTable(l.get(), a.get(), sortie);
  Vider(sortie);
  return texte;
}

std::string Table(const char* texte) {
  return Table(texte, texte);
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

// Tables too large to write out, over every number of variables an accepted text can have:
// each width of the letter line and of the rows is laid out, and each row spells its own
// number. The last holds more letters than an accepted text can (a list may be built from any
// text), so that its rows are longer than those the program ever writes.
struct CasGrandeTable {
  std::string nom;
  std::string arbre;    // the text of the tree
  std::string liste;    // the text the list is built from
  std::string lettres;  // its variables, in code order
  char (*valeur)(std::uint64_t rang, std::size_t n);
};

std::vector<CasGrandeTable> GrandesTables() {
  // The disjunction of the first n letters: true on every row but the first.
  std::vector<CasGrandeTable> cas;
  std::string texte(1, 'a');
  for (int n = 1; n <= 16; ++n) {
    if (n > 1) texte = "(" + texte + "+" + static_cast<char>('a' + n - 1) + ")";
    cas.push_back({"disjonction_de_" + std::to_string(n), texte, texte,
                   std::string("abcdefghijklmnop", static_cast<std::size_t>(n)),
                   [](std::uint64_t r, std::size_t) { return r == 0 ? '0' : '1'; }});
  }
  cas.push_back({"conjonction_de_16", SEIZE_VARIABLES, SEIZE_VARIABLES, "abcdefghijklmnop",
                 [](std::uint64_t r, std::size_t n) { return r + 1 == 1u << n ? '1' : '0'; }});
  cas.push_back({"vingt_et_une_lettres", "u", "abcdefghijklmnopqrstu", "abcdefghijklmnopqrstu",
                 [](std::uint64_t r, std::size_t) { return r & 1 ? '1' : '0'; }});
  return cas;
}

class GrandeTable : public testing::TestWithParam<CasGrandeTable> {};

// Compared line by line, so that a fault names the first wrong line rather than 100 MB.
TEST_P(GrandeTable, ChaqueRangeeEpelleSonNumero) {
  const CasGrandeTable& c = GetParam();
  const std::string sortie = Table(c.arbre.c_str(), c.liste.c_str());
  std::size_t position = 0;
  bool egales = true;
  const auto valeur = [&](std::uint64_t r) { return c.valeur(r, c.lettres.size()); };
  LignesAttendues(c.lettres, valeur, [&](const std::string& ligne) {
    if (egales && sortie.compare(position, ligne.size(), ligne) != 0) {
      egales = false;
      ADD_FAILURE() << "attendu " << ligne << "ecrit   " << sortie.substr(position, ligne.size());
    }
    position += ligne.size();
  });
  EXPECT_EQ(sortie.size(), position);
}

INSTANTIATE_TEST_SUITE_P(Variables, GrandeTable, testing::ValuesIn(GrandesTables()),
                         [](const auto& info) { return info.param.nom; });

// A sink that takes every byte and keeps none, or refuses every byte.
Sortie Puits(bool refus) {
  return CreerSortie([refus](const char*, std::size_t taille) {
    return refus ? Depot{0, ENOSPC} : Depot{taille, 0};
  });
}

struct CasArret {
  const char* nom;
  bool refus;
  std::uint64_t auMoins;  // rows worked out
  std::uint64_t auPlus;
};

class ArretDeLaTable : public testing::TestWithParam<CasArret> {};

// Once a write has failed, the table stops: of the largest table's 65,536 rows of 39 bytes,
// only those of the first 64 KiB written are worked out, not one more lot.
TEST_P(ArretDeLaTable, RangeesCalculees) {
  int erreur = 0;
  const ArbreTenu a(ConstruireArbre(SEIZE_VARIABLES, &erreur));
  const ListeTenue l(ConstruireListe(SEIZE_VARIABLES));
  Sortie sortie = Puits(GetParam().refus);
  const std::uint64_t rangees = ConstruireTable(l.get(), a.get(), sortie);
  EXPECT_GE(rangees, GetParam().auMoins);
  EXPECT_LE(rangees, GetParam().auPlus);
}

const CasArret ARRETS[] = {
    {"sortie_bonne", false, 65536, 65536},
    {"sortie_en_echec", true, 1, (1 << 16) / 39 + 1},
};

INSTANTIATE_TEST_SUITE_P(SeizeVariables, ArretDeLaTable, testing::ValuesIn(ARRETS),
                         [](const auto& info) { return std::string(info.param.nom); });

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

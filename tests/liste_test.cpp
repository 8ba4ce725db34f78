#include "liste.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "session.hpp"
#include "tas.hpp"

namespace {

// The characters of the list walked forwards; checks on the way that every link back
// mirrors the link forwards, so that the walk back visits the same cells in reverse.
std::string Parcourir(Liste l) {
  std::string avant;
  const Element* dernier = nullptr;
  for (const Element* e = l; e != nullptr; e = e->suivant) {
    EXPECT_EQ(e->precedent, dernier) << "precedent de " << e->valeur;
    avant += e->valeur;
    dernier = e;
  }
  std::string arriere;
  for (const Element* e = dernier; e != nullptr; e = e->precedent) arriere.insert(0, 1, e->valeur);
  EXPECT_EQ(arriere, avant) << "parcours arriere";
  return avant;
}

struct CasListe {
  const char* nom;
  const char* texte;
  const char* liste;
};

const CasListe LISTES[] = {
    {"sans_variable", "1", ""},
    {"constantes_seules", "(0+1)", ""},
    {"variable_repetee", "!(x.!x)", "x"},
    {"capitales_avant_minuscules", "((q+p)+(Q+P))", "PQpq"},
    {"capitale_et_minuscule", "(a+A)", "Aa"},
    {"six_entre_Z_et_a", "((_.^)+(Z.a))", "Z^_a"},
    {"tous_les_six", "((((`._).^).]).(\\.[))", "[\\]^_`"},
    {"toujours_en_tete", "(((d.c).b).a)", "abcd"},
    {"toujours_en_queue", "((a.b).(c.d))", "abcd"},
    {"apres_seule_devant_derniere_devant_milieu", "((a.d).(c.b))", "abcd"},
    {"exemple_b_a_B", "((b.a)+(B.!b))", "Bab"},
    {"crochet_entre_A_et_z", "(z+(A.[))", "A[z"},
    {"octets_hors_classe_ignores", "(a\xE9+{b~)2", "ab"},
};

class ConstruireListeTest : public testing::TestWithParam<CasListe> {};

TEST_P(ConstruireListeTest, VariablesDistinctesDansLOrdreDesCodes) {
  const ListeTenue l(ConstruireListe(GetParam().texte));
  EXPECT_EQ(Parcourir(l.get()), GetParam().liste);
  EXPECT_EQ(Longueur(l.get()), static_cast<std::int32_t>(std::string(GetParam().liste).size()));
}

INSTANTIATE_TEST_SUITE_P(Textes, ConstruireListeTest, testing::ValuesIn(LISTES), NomDuCas);

struct CasInsertion {
  const char* nom;
  const char* insertions;  // in this order
};

const CasInsertion INSERTIONS[] = {
    {"devant_la_premiere", "dcba"},
    {"derriere_la_seule", "ab"},
    {"derriere_la_derniere", "abcd"},
    {"devant_la_derniere", "adc"},
    {"devant_une_du_milieu", "aecdb"},
    {"alternee", "mzaynbxo"},
    {"toutes_les_variables_a_rebours",
     "zyxwvutsrqponmlkjihgfedcba`_^]\\[ZYXWVUTSRQPONMLKJIHGFEDCBA"},
};

class InsererElementTest : public testing::TestWithParam<CasInsertion> {};

// After every insertion the list is sorted, holds each character once and links both ways,
// and the first cell changes only for a code smaller than every other.
TEST_P(InsererElementTest, OrdreEtLiensApresChaqueInsertion) {
  ListeTenue l;
  std::string attendu;
  for (const char* c = GetParam().insertions; *c != '\0'; ++c) {
    const Liste avant = l.get();
    const Liste premiere = InsererElement(l.get(), *c);
    static_cast<void>(l.release());
    l.reset(premiere);
    attendu.insert(std::lower_bound(attendu.begin(), attendu.end(), *c), *c);
    EXPECT_EQ(Parcourir(l.get()), attendu) << "apres " << *c;
    if (avant != nullptr && attendu[0] != *c) {
      EXPECT_EQ(l.get(), avant) << "apres " << *c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, InsererElementTest, testing::ValuesIn(INSERTIONS), NomDuCas);

TEST(EstPresent, CherchePartoutEtDistingueLaCasse) {
  const ListeTenue l(ConstruireListe("((a.c).(e.A))"));
  EXPECT_EQ(EstPresent(nullptr, 'a'), 0);
  for (char c : std::string("Aace")) EXPECT_EQ(EstPresent(l.get(), c), 1) << c;
  for (char c : std::string("bBEz")) EXPECT_EQ(EstPresent(l.get(), c), 0) << c;
}

// Releasing a list gives back every cell: nothing of a list lasts beyond its cycle. The empty
// list, which a text without variables gives, is accepted.
TEST(LibererListe, RendToutesLesCellules) {
  const std::size_t avant = OctetsEnUsage();
  Liste l = ConstruireListe("((a.c).(e.A))");
  const std::size_t pendant = OctetsEnUsage();
  LibererListe(l);
  LibererListe(ConstruireListe("(0+1)"));
  EXPECT_EQ(pendant - avant, 4 * sizeof(Element));
  EXPECT_EQ(OctetsEnUsage(), avant);
}

}  // namespace

#include "evaluateur.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analyseur.hpp"
#include "session.hpp"

namespace {

// The values of the expression for every assignment in counting order, the first variable of
// the list the most significant digit: one digit per assignment.
std::string Valeurs(const char* texte) {
  int erreur = 0;
  const ArbreTenu a(ConstruireArbre(texte, &erreur));
  EXPECT_EQ(erreur, 0) << texte;
  const ListeTenue l(ConstruireListe(texte));
  const std::int32_t n = Longueur(l.get());
  std::string resultats;
  for (std::uint32_t rang = 0; rang < (1u << n); ++rang) {
    std::vector<std::int32_t> valeurs(static_cast<std::size_t>(n) + 1);
    for (std::int32_t k = 0; k < n; ++k) valeurs[k] = (rang >> (n - 1 - k)) & 1;
    resultats += static_cast<char>('0' + Evaluer(l.get(), a.get(), valeurs.data()));
  }
  return resultats;
}

struct CasValeurs {
  const char* nom;
  const char* texte;
  const char* valeurs;
};

const CasValeurs VALEURS[] = {
    {"variable_seule", "a", "01"},
    {"vrai", "1", "1"},
    {"faux", "0", "0"},
    {"ou_de_constantes", "(0+1)", "1"},
    {"et_de_constantes", "(1.0)", "0"},
    {"et", "(a.b)", "0001"},
    {"ou", "(a+b)", "0111"},
    {"non", "!a", "10"},
    {"double_negation", "!!a", "01"},
    {"tiers_exclu", "(a+!a)", "11"},
    {"non_contradiction", "!(x.!x)", "11"},
    {"capitale_en_premier", "(A.!a)", "0010"},
    {"exemple_B_a_b", "((b.a)+(B.!b))", "00011011"},
    {"crochet", "(z+(A.[))", "01010111"},
    {"constante_dans_un_groupe", "((a.1)+(b.0))", "0011"},
};

class EvaluerTest : public testing::TestWithParam<CasValeurs> {};

TEST_P(EvaluerTest, ValeurPourChaqueAffectation) {
  EXPECT_EQ(Valeurs(GetParam().texte), GetParam().valeurs);
}

INSTANTIATE_TEST_SUITE_P(Expressions, EvaluerTest, testing::ValuesIn(VALEURS), NomDuCas);

TEST(EvaluerTest, SansVariableLeVecteurNEstPasLu) {
  int erreur = 0;
  const ArbreTenu a(ConstruireArbre("!(0+(1.!1))", &erreur));
  EXPECT_EQ(Evaluer(nullptr, a.get(), nullptr), 1);
}

// Entries are truth values, any other than zero true: an operator gives 0 or 1, and a lone
// variable leaf a value true exactly when its entry is.
TEST(EvaluerTest, LesEntreesSontDesValeursDeVerite) {
  const ListeTenue l(ConstruireListe("(a.b)"));
  int erreur = 0;
  const ArbreTenu et(ConstruireArbre("(a.b)", &erreur));
  const ArbreTenu ou(ConstruireArbre("(a+!b)", &erreur));
  const ArbreTenu seule(ConstruireArbre("a", &erreur));
  const std::int32_t vraies[] = {2, -3};
  EXPECT_EQ(Evaluer(l.get(), et.get(), vraies), 1);
  EXPECT_EQ(Evaluer(l.get(), ou.get(), vraies), 1);
  EXPECT_NE(Evaluer(l.get(), seule.get(), vraies), 0);
  const std::int32_t premiereFausse[] = {0, 7};
  EXPECT_EQ(Evaluer(l.get(), et.get(), premiereFausse), 0);
  EXPECT_EQ(Evaluer(l.get(), ou.get(), premiereFausse), 0);
  EXPECT_EQ(Evaluer(l.get(), seule.get(), premiereFausse), 0);
}

// The right operand here names a variable missing from the list: looking it up would walk
// off the end of the list, so these evaluations pass only if it is never visited.
TEST(EvaluerTest, LOperandeDroitNEstEvalueQueSiNecessaire) {
  const ListeTenue l(ConstruireListe("a"));
  const ArbreTenu et(Enraciner(CreerFeuille('a'), CreerFeuille('q'), '.'));
  const ArbreTenu ou(Enraciner(CreerFeuille('a'), CreerFeuille('q'), '+'));
  const std::int32_t faux[] = {0};
  const std::int32_t vrai[] = {1};
  EXPECT_EQ(Evaluer(l.get(), et.get(), faux), 0);
  EXPECT_EQ(Evaluer(l.get(), ou.get(), vrai), 1);
}

}  // namespace

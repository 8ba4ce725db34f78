#include "arbre.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tas.hpp"

namespace {

struct CasNature {
  int octet;
  int nature;
};

std::string NomOctet(const testing::TestParamInfo<CasNature>& info) {
  char nom[8];
  std::snprintf(nom, sizeof nom, "x%02X", static_cast<unsigned>(info.param.octet));
  return nom;
}

const CasNature kNatures[] = {
    {'A', NATURE_VARIABLE},  {'Z', NATURE_VARIABLE},  {'a', NATURE_VARIABLE},
    {'z', NATURE_VARIABLE},  {'[', NATURE_VARIABLE},  {'\\', NATURE_VARIABLE},
    {']', NATURE_VARIABLE},  {'^', NATURE_VARIABLE},  {'_', NATURE_VARIABLE},
    {'`', NATURE_VARIABLE},  {0x40, NATURE_AUTRE},    {0x7B, NATURE_AUTRE},
    {0xE9, NATURE_AUTRE},    {0x80, NATURE_AUTRE},    {0xFF, NATURE_AUTRE},
    {0xC1, NATURE_AUTRE},  // 'A' + 0x80: the high bit must not be dropped
    {'0', NATURE_CONSTANTE}, {'1', NATURE_CONSTANTE}, {'2', NATURE_AUTRE},
    {'9', NATURE_AUTRE},     {'!', NATURE_NON},       {'+', NATURE_OPERATEUR},
    {'.', NATURE_OPERATEUR}, {'*', NATURE_AUTRE},     {'&', NATURE_AUTRE},
    {'-', NATURE_AUTRE},     {'(', NATURE_OUVRANTE},  {')', NATURE_FERMANTE},
    {'\0', NATURE_AUTRE},    {' ', NATURE_AUTRE},
};

class Nature : public testing::TestWithParam<CasNature> {};

TEST_P(Nature, ClasseDeLOctet) {
  EXPECT_EQ(DonnerNature(static_cast<char>(GetParam().octet)), GetParam().nature);
}

INSTANTIATE_TEST_SUITE_P(Octets, Nature, testing::ValuesIn(kNatures), NomOctet);

TEST(Nature, CinquanteHuitVariables) {
  int variables = 0;
  for (int octet = 0; octet < 256; ++octet) {
    variables += DonnerNature(static_cast<char>(octet)) == NATURE_VARIABLE;
  }
  EXPECT_EQ(variables, 58);
}

TEST(Arbre, VideEtFeuilleSelonLesFils) {
  const ArbreTenu feuille(Enraciner(nullptr, nullptr, 'b'));
  const ArbreTenu non(Enraciner(nullptr, Enraciner(nullptr, nullptr, 'a'), '!'));
  const ArbreTenu binaire(
      Enraciner(Enraciner(nullptr, nullptr, 'a'), Enraciner(nullptr, nullptr, 'c'), '+'));
  EXPECT_EQ(Vide(nullptr), 1);
  EXPECT_EQ(Vide(feuille.get()), 0);
  EXPECT_EQ(Feuille(nullptr), 0);
  EXPECT_EQ(Feuille(feuille.get()), 1);
  EXPECT_EQ(Feuille(non.get()), 0);
  EXPECT_EQ(Feuille(binaire.get()), 0);
}

// The parser hands its subtrees over to Enraciner: the node links the very subtrees given, and
// the tree reads back as the text it was built for.
TEST(Arbre, EnracinerRelieSansCopier) {
  const Arbre b = CreerFeuille('b');
  const ArbreTenu non(Enraciner(nullptr, b, '!'));
  EXPECT_EQ(FilsD(non.get()), b);
  const ArbreTenu groupe(Enraciner(Enraciner(CreerFeuille('a'), CreerFeuille('1'), '+'),
                                   Enraciner(nullptr, CreerFeuille('c'), '!'), '.'));
  EXPECT_EQ(TexteArbre(groupe.get()), "((a+1).!c)");
}

// The parser makes its terms with Enraciner: with no children, the node is a leaf.
TEST(Arbre, EnracinerSansFilsDonneUneFeuille) {
  const ArbreTenu x(Enraciner(nullptr, nullptr, 'x'));
  EXPECT_EQ(Feuille(x.get()), 1);
  EXPECT_EQ(TexteArbre(x.get()), "x");
}

// Releasing a tree gives back every node: nothing of a tree lasts beyond its cycle. The empty
// tree is accepted.
TEST(Arbre, LibererRendTousLesNoeuds) {
  const std::size_t avant = OctetsEnUsage();
  Arbre a = Enraciner(Enraciner(CreerFeuille('a'), CreerFeuille('b'), '+'),
                      Enraciner(nullptr, CreerFeuille('c'), '!'), '.');
  const std::size_t pendant = OctetsEnUsage();
  LibererArbre(a);
  LibererArbre(nullptr);
  { const ArbreTenu vide; }
  EXPECT_EQ(pendant - avant, 6 * sizeof(Noeud));
  EXPECT_EQ(OctetsEnUsage(), avant);
}

}  // namespace

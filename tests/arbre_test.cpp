#include "arbre.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
  Arbre feuille = Enraciner(nullptr, nullptr, 'b');
  Arbre non = Enraciner(nullptr, Enraciner(nullptr, nullptr, 'a'), '!');
  Arbre binaire =
      Enraciner(Enraciner(nullptr, nullptr, 'a'), Enraciner(nullptr, nullptr, 'c'), '+');
  EXPECT_EQ(Vide(nullptr), 1);
  EXPECT_EQ(Vide(feuille), 0);
  EXPECT_EQ(Feuille(nullptr), 0);
  EXPECT_EQ(Feuille(feuille), 1);
  EXPECT_EQ(Feuille(non), 0);
  EXPECT_EQ(Feuille(binaire), 0);
  LibererArbre(feuille);
  LibererArbre(non);
  LibererArbre(binaire);
}

TEST(Arbre, EnracinerRelieSansCopier) {
  Arbre b = CreerFeuille('b');
  Arbre non = Enraciner(nullptr, b, '!');
  EXPECT_EQ(Valeur(non), '!');
  EXPECT_EQ(FilsG(non), nullptr);
  EXPECT_EQ(FilsD(non), b);
  LibererArbre(non);
}

TEST(Arbre, EnracinerSansFilsDonneUneFeuille) {
  Arbre creee = CreerFeuille('x');
  Arbre enracinee = Enraciner(nullptr, nullptr, 'x');
  EXPECT_EQ(Valeur(enracinee), Valeur(creee));
  EXPECT_EQ(FilsG(enracinee), FilsG(creee));
  EXPECT_EQ(FilsD(enracinee), FilsD(creee));
  LibererArbre(creee);
  LibererArbre(enracinee);
}

TEST(Arbre, LibererAccepteLArbreVide) {
  LibererArbre(nullptr);
}

}  // namespace

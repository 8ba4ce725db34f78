/*
 * Checks the class DonnerNature gives a byte, first on a table of chosen bytes, then by a count
 * over all 256 values, which catches a variable range too wide or too narrow at a byte the table
 * omits.
 */
#include "symboles.hpp"

#include <gtest/gtest.h>

#include <string>

#include "session.hpp"

namespace {

struct CasNature {
  // Kept from 0 to 255 for the test's name; the cast to char at the call makes 0xE9 negative where
  // char is signed.
  int octet;
  int nature;
};

const CasNature NATURES[] = {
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

class ClasseDOctet : public testing::TestWithParam<CasNature> {};

TEST_P(ClasseDOctet, SelonSaValeur) {
  EXPECT_EQ(DonnerNature(static_cast<char>(GetParam().octet)), GetParam().nature);
}

// A byte may stand only once in the table: it names its case ('A' gives x41), and GoogleTest
// rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Octets, ClasseDOctet, testing::ValuesIn(NATURES),
                         [](const auto& info) { return NomOctet(info.param.octet); });

TEST(Classes, CinquanteHuitVariables) {
  int variables = 0;
  for (int octet = 0; octet < 256; ++octet) {
    variables += DonnerNature(static_cast<char>(octet)) == NATURE_VARIABLE;
  }
  // From 'A' to 'z', 0x7A - 0x41 + 1 = 58: 26 capitals, 6 signs, 26 small letters.
  EXPECT_EQ(variables, 58);
}

}  // namespace

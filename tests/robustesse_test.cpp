// The dialogue on whatever a user may type or pipe: every byte, cut input, many cycles.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "session.hpp"
#include "tables_attendues.hpp"
#include "tas.hpp"

namespace {

const std::string REFUS = DEBUT + ERREUR + QUESTION;

// The whole dialogue on the input, which must end it with status 0 and nothing on the
// diagnostic stream.
std::string Transcription(const std::string& entree) {
  const Resultat r = Dialogue(entree);
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.diagnostic, "");
  return r.sortie;
}

bool EstVariable(int octet) {
  return octet >= 0x41 && octet <= 0x7A;
}

// The table of one column x whose rows hold the values v0 and v1.
std::string UneColonne(char x, char v0, char v1) {
  return TableAttendue(std::string(1, x), [=](std::uint64_t r) { return r == 0 ? v0 : v1; });
}

// The table of (x.y) for two distinct variables, x before y.
std::string DeuxColonnes(char x, char y) {
  return TableAttendue(std::string{x, y}, [](std::uint64_t r) { return r == 3 ? '1' : '0'; });
}

const auto NomDeLOctet = [](const testing::TestParamInfo<int>& info) {
  return NomOctet(info.param);
};

class OctetSeul : public testing::TestWithParam<int> {};

// The byte typed alone on its line: a variable or a constant gets its table, white space
// leaves no expression before the end of input, and every other byte is refused.
TEST_P(OctetSeul, CommeExpression) {
  const int octet = GetParam();
  const char c = static_cast<char>(octet);
  const std::string sortie = Transcription(std::string(1, c) + "\n");
  if (EstVariable(octet)) {
    EXPECT_EQ(sortie, DEBUT + ENTETE + UneColonne(c, '0', '1') + QUESTION);
  } else if (c == '0' || c == '1') {
    const std::string sans = TableAttendue("", [=](std::uint64_t) { return c; });
    EXPECT_EQ(sortie, DEBUT + ENTETE + sans + QUESTION);
  } else if (EstBlanc(octet)) {
    EXPECT_EQ(sortie, DEBUT + "\n");
  } else {
    EXPECT_EQ(sortie, REFUS);
  }
}

INSTANTIATE_TEST_SUITE_P(Octets, OctetSeul, testing::Range(0, 256), NomDeLOctet);

class OctetDansUnGroupe : public testing::TestWithParam<int> {};

// The byte as the right operand of (a.?): only variables and constants are accepted. White
// space cuts the word, which is refused as well.
TEST_P(OctetDansUnGroupe, CommeOperande) {
  const int octet = GetParam();
  const char c = static_cast<char>(octet);
  const std::string sortie = Transcription(std::string("(a.") + c + ")\n");
  std::string table;
  if (c == 'a') {
    table = UneColonne('a', '0', '1');
  } else if (EstVariable(octet)) {
    table = c < 'a' ? DeuxColonnes(c, 'a') : DeuxColonnes('a', c);
  } else if (c == '0' || c == '1') {
    table = UneColonne('a', '0', c);
  }
  EXPECT_EQ(sortie, table.empty() ? REFUS : DEBUT + ENTETE + table + QUESTION);
}

INSTANTIATE_TEST_SUITE_P(Octets, OctetDansUnGroupe, testing::Range(0, 256), NomDeLOctet);

// A carriage return ends the word like any white space and is the discarded character: the
// line feed behind it becomes the answer, and the program ends.
TEST(FinsDeLigne, CrLf) {
  EXPECT_EQ(Transcription("(a.b)\r\no\r\n(a+b)\r\nn\r\n"),
            DEBUT + ENTETE + DeuxColonnes('a', 'b') + QUESTION);
}

// Cut anywhere, a session ends with status 0, either at the question or where an expression
// was awaited.
TEST(EntreeCoupee, AChaqueOctet) {
  const std::string session = std::string("  \n(a.b)\no\n(a+b\nO\n((a.b)+c) o\n!\0x\no\n", 36) +
                              std::string(70, '!') + "a\nO\n!!1\nn\n";
  for (std::size_t longueur = 0; longueur <= session.size(); ++longueur) {
    SCOPED_TRACE(longueur);
    const std::string sortie = Transcription(session.substr(0, longueur));
    EXPECT_TRUE(FinitPar(sortie, QUESTION) || FinitPar(sortie, DEBUT + "\n"))
        << "coupee apres " << longueur << " octets:\n"
        << sortie;
  }
}

// The most heap in use at any write of a dialogue of that many cycles, above what was in use
// before it; the writes take every byte and keep none.
std::size_t TasMaximal(int cycles) {
  std::string entree;
  for (int i = 0; i < cycles; ++i) entree += i % 2 ? "((a.b)+!(c.d))\no\n" : "(a+(b.\no\n";
  entree += "n\n";
  Source source = DeTexte(entree);  // the input's copy is made before the heap is measured
  std::size_t maximum = 0;
  const std::size_t base = OctetsEnUsage();
  Sortie sortie = CreerSortie([&maximum, base](const char*, std::size_t taille) {
    const std::size_t enUsage = OctetsEnUsage();
    if (enUsage > base + maximum) maximum = enUsage - base;
    return Depot{taille, 0};
  });
  std::string diagnostic;
  Sortie erreurs = VersTexte(diagnostic);
  EXPECT_EQ(Dialoguer(std::move(source), sortie, erreurs), 0);
  return maximum;
}

TEST(Memoire, NeCroitPasAvecLesCycles) {
  const std::size_t peu = TasMaximal(20);
  const std::size_t beaucoup = TasMaximal(4000);
  EXPECT_LE(beaucoup, peu + 1024) << "20 cycles: " << peu << " octets, 4000 cycles: " << beaucoup;
}

}  // namespace

#include "analyseur.hpp"

#include <gtest/gtest.h>

#include <string>

#include "session.hpp"

namespace {

// A readable test name from any text: letters and digits kept, every other byte as _XX.
std::string Nommer(const std::string& texte) {
  static const char HEX[] = "0123456789ABCDEF";
  std::string nom;
  for (unsigned char c : texte) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      nom += static_cast<char>(c);
    } else {
      nom += {'_', HEX[c >> 4], HEX[c & 15]};
    }
  }
  return nom.empty() ? "vide" : nom;
}

// The tree a text gives, as a text, and the flag.
struct Analyse {
  std::string arbre;
  int erreur;
};

Analyse Analyser(const std::string& texte) {
  int erreur = 0;
  const ArbreTenu a(ConstruireArbre(texte.c_str(), &erreur));
  return {TexteArbre(a.get()), erreur};
}

// The longest text accepted: 62 negations of a variable.
constexpr char SOIXANTE_TROIS[] = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!a";
static_assert(sizeof SOIXANTE_TROIS == LONGUEUR_MAX + 1);

struct CasAccepte {
  const char* texte;
  const char* arbre;
};

const CasAccepte ACCEPTES[] = {
    {"a", "a"},
    {"1", "1"},
    {"0", "0"},
    {"Z", "Z"},
    {"_", "_"},
    {"!a", "!a"},
    {"!!a", "!!a"},
    {"!1", "!1"},
    {"!(a+b)", "!(a+b)"},
    {"(a+b)", "(a+b)"},
    {"(0.1)", "(0.1)"},
    {"(!a.b)", "(!a.b)"},
    {"(a.!b)", "(a.!b)"},
    {"((a.b)+c)", "((a.b)+c)"},
    {"(((a.b).c).d)", "(((a.b).c).d)"},
    {"(a.(b.(c.d)))", "(a.(b.(c.d)))"},
    {"((a+b)+(c+d))", "((a+b)+(c+d))"},
    {"(A.a)", "(A.a)"},
    {"((a+!b).!(c.1))", "((a+!b).!(c.1))"},
    {"(!(a.b)+!!c)", "(!(a.b)+!!c)"},
    {SOIXANTE_TROIS, SOIXANTE_TROIS},
    {SEIZE_VARIABLES, SEIZE_VARIABLES},
};

class Accepte : public testing::TestWithParam<CasAccepte> {};

TEST_P(Accepte, ConstruitLArbreDuTexte) {
  const Analyse analyse = Analyser(GetParam().texte);
  EXPECT_EQ(analyse.erreur, 0);
  EXPECT_EQ(analyse.arbre, GetParam().arbre);
}

INSTANTIATE_TEST_SUITE_P(Textes, Accepte, testing::ValuesIn(ACCEPTES),
                         [](const auto& info) { return Nommer(info.param.texte); });

const char* const REJETES[] = {
    "",
    "!",
    "!!",
    "2",
    "*",
    ")",
    "+a",
    "ab",
    "10",
    "a)",
    "a+b",
    "(a)",
    "(!a)",
    "!(a)",
    "((a+b))",
    "(a+b+c)",
    "(a.b.c)",
    "(ab)",
    "(a#b)",
    "(a*b)",
    "(a&b)",
    "(a+)",
    "(+ab)",
    "(a..b)",
    "(a.!)",
    "()",
    "(",
    "(a+b",
    "(a+b))",
    "(a+b)c",
    "(a+(b+c)",
    "((a.b+c)",
    "((a+b(+c)",
    "((a+b++c)",
    // a group closed by anything but ')'
    "(a+b]",
    "(a+bX",
    "(a+bb",
    "(a+b(",
    "(a+b+",
    "((a+b]+c)",
    "(c+(a+b()",
    "(a+b\x80",
    "(a+b ",
    "(a+b\xE9",
};

class Rejete : public testing::TestWithParam<const char*> {};

TEST_P(Rejete, LeveLeDrapeau) {
  EXPECT_EQ(Analyser(GetParam()).erreur, 1);
}

INSTANTIATE_TEST_SUITE_P(Textes, Rejete, testing::ValuesIn(REJETES),
                         [](const auto& info) { return Nommer(info.param); });

TEST(Rejete, PlusDeSoixanteTroisCaracteres) {
  for (std::size_t longueur : {64, 65, 1000, 1000000}) {
    EXPECT_EQ(Analyser(std::string(longueur - 1, '!') + "a").erreur, 1) << longueur;
  }
}

TEST(Rejete, LeDrapeauNEstJamaisRemisAZero) {
  int erreur = 7;
  const ArbreTenu a(ConstruireArbre("(a+b)", &erreur));
  EXPECT_EQ(erreur, 7);
}

TEST(Rejete, LesDeuxOperandesSontAnalyses) {
  // Both sides of a group are built even when the left one is malformed.
  const Analyse analyse = Analyser("((a+)+!b)");
  EXPECT_EQ(analyse.erreur, 1);
  EXPECT_EQ(analyse.arbre, "((a+~)+!b)");
}

struct CasDecoupe {
  const char* texte;
  const char* gauche;
  char operateur;
  const char* droite;
};

const CasDecoupe DECOUPES[] = {
    {"((a+!b).!(c.1))", "(a+!b)", '.', "!(c.1)"},
    {"(a+b)", "a", '+', "b"},
    {"(a+b", "a", '+', ""},
    {"(ab)", "ab)", '\0', ""},
    {"(", "", '\0', ""},
    {"(+ab)", "", '+', "ab"},
    {"((a+b(+c)", "(a+b(+c)", '\0', ""},
};

class Decoupe : public testing::TestWithParam<CasDecoupe> {};

TEST_P(Decoupe, CoupeAuPremierOperateurDuGroupe) {
  char gauche[LONGUEUR_MAX + 1];
  char droite[LONGUEUR_MAX + 1];
  char operateur = 'X';
  Decomposer(GetParam().texte, gauche, &operateur, droite);
  EXPECT_STREQ(gauche, GetParam().gauche);
  EXPECT_EQ(operateur, GetParam().operateur);
  EXPECT_STREQ(droite, GetParam().droite);
}

INSTANTIATE_TEST_SUITE_P(Groupes, Decoupe, testing::ValuesIn(DECOUPES),
                         [](const auto& info) { return Nommer(info.param.texte); });

}  // namespace

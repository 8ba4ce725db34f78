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

// A malformed operand raises the flag whichever side of its group it stands on and however
// deep; the tree the caller is left with is its own to release, whatever its shape.
TEST(Rejete, OperandeMalFormeDeChaqueCote) {
  for (const char* texte :
       {"((a+)+!b)", "(!b+(a+))", "(((a+).b).c)", "(c.(b.(a+)))", "(!(a.)+b)", "(b+!(.a))"}) {
    EXPECT_EQ(Analyser(texte).erreur, 1) << texte;
  }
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
    {"(!a.(b+c))", "!a", '.', "(b+c)"},
    {"(((a.b).c)+d)", "((a.b).c)", '+', "d"},
    {SEIZE_VARIABLES, "(((a.b).(c.d)).((e.f).(g.h)))", '.', "(((i.j).(k.l)).((m.n).(o.p)))"},
};

struct Pieces {
  std::string gauche;
  char operateur;
  std::string droite;
};

Pieces Decouper(const char* texte) {
  char gauche[LONGUEUR_MAX + 1];
  char droite[LONGUEUR_MAX + 1];
  char operateur = 'X';
  Decomposer(texte, gauche, &operateur, droite);
  return {gauche, operateur, droite};
}

class Decoupe : public testing::TestWithParam<CasDecoupe> {};

TEST_P(Decoupe, CoupeAuPremierOperateurDuGroupe) {
  const Pieces pieces = Decouper(GetParam().texte);
  EXPECT_EQ(pieces.gauche, GetParam().gauche);
  EXPECT_EQ(pieces.operateur, GetParam().operateur);
  EXPECT_EQ(pieces.droite, GetParam().droite);
}

INSTANTIATE_TEST_SUITE_P(Groupes, Decoupe, testing::ValuesIn(DECOUPES),
                         [](const auto& info) { return Nommer(info.param.texte); });

// On any text that begins with '(', malformed ones included, the pieces are the text's own,
// in order and without overlap: '(', the left operand, then, when an operator was found, the
// operator, the right operand and one more character, the closing position.
const char* const GROUPES_QUELCONQUES[] = {
    "(a+b)", "(a+b", "(ab)", "(", "(+ab)", "((a+b(+c)", "(a.b]", "(a..b)", "((a+b))", "()",
};

class DecoupeQuelconque : public testing::TestWithParam<const char*> {};

TEST_P(DecoupeQuelconque, PiecesDuTexteDansLOrdre) {
  const std::string texte = GetParam();
  const Pieces p = Decouper(GetParam());
  std::string remis = "(" + p.gauche;
  if (p.operateur != '\0') remis += p.operateur + p.droite + texte.back();
  EXPECT_EQ(remis, texte);
  EXPECT_TRUE(p.operateur != '\0' || p.droite.empty()) << p.droite;
}

INSTANTIATE_TEST_SUITE_P(Groupes, DecoupeQuelconque, testing::ValuesIn(GROUPES_QUELCONQUES),
                         [](const auto& info) { return Nommer(info.param); });

}  // namespace

// Reading the input: the same dialogue whatever the size of the pieces the source brings, an
// end that stays ended, a failure told from the end wherever it comes, and words and runs of
// white space cut at the right byte however long they are.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "lecteur.hpp"
#include "session.hpp"
#include "tables_attendues.hpp"

namespace {

// Sessions that use every read of the dialogue: blank lines, a malformed expression, an answer
// on the expression's line, a word too long, a zero byte, and a long run of blanks.
const std::string SESSIONS[] = {
    "(a.b)\nn\n",
    "\n\n  (a+b\no\n((a.b)+!c) o\n" + std::string(200, ' ') + "!1\nO\nx\n",
    std::string(100, '!') + "a\no\n" + std::string("(a.\0b)\no\n(b.a)\nn\n", 16),
    "(a.b)",
};

class Morceaux : public testing::TestWithParam<std::size_t> {};

TEST_P(Morceaux, MemeDialogueQueDUnSeulBloc) {
  for (const std::string& entree : SESSIONS) {
    const Resultat entier = Dialogue(entree);
    const Resultat morceaux = Dialogue(DeTexte(entree, GetParam()));
    EXPECT_EQ(morceaux.sortie, entier.sortie) << entree;
    EXPECT_EQ(morceaux.statut, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Tailles, Morceaux, testing::Values(1, 2, 3, 5, 8, 9, 63, 64, 65, 4096));

// A source that answers from a script, one step per read, as a terminal does: after its end
// (a Ctrl-D), it may bring bytes again.
struct CasTerminal {
  const char* nom;
  std::vector<std::string> etapes;  // "" is the end of input
  std::string sortie;
  std::size_t lectures;  // the reads the dialogue makes, the first end being the last one
};

Source Script(const std::vector<std::string>& etapes, std::shared_ptr<std::size_t> lectures) {
  return [etapes, lectures](char* octets, std::size_t) -> Apport {
    const std::string& etape = etapes.at((*lectures)++);
    if (etape.empty()) return {Issue::FIN, 0, 0};
    etape.copy(octets, etape.size());
    return {Issue::OCTETS, etape.size(), 0};
  };
}

const CasTerminal TERMINAL[] = {
    {"texte_puis_deux_ctrl_d",
     {"(a.b)", "", "o\n", "(a+b)\nn\n"},
     DEBUT + ENTETE + ET + QUESTION,
     2},
    {"ctrl_d_sur_une_ligne_vide", {"", "(a.b)\n", "n\n"}, DEBUT + "\n", 1},
    {"ctrl_d_a_la_question",
     {"(a.b)\n", "", "o\n", "(a.b)\nn\n"},
     DEBUT + ENTETE + ET + QUESTION,
     2},
    {"ctrl_d_apres_o",
     {"(a.b)\no", "", "(a.b)\nn\n"},
     DEBUT + ENTETE + ET + QUESTION + DEBUT + "\n",
     2},
};

class FinDEntree : public testing::TestWithParam<CasTerminal> {};

TEST_P(FinDEntree, ResteFinie) {
  auto lectures = std::make_shared<std::size_t>(0);
  const Resultat r = Dialogue(Script(GetParam().etapes, lectures));
  EXPECT_EQ(r.sortie, GetParam().sortie);
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(*lectures, GetParam().lectures);
}

INSTANTIATE_TEST_SUITE_P(Terminal, FinDEntree, testing::ValuesIn(TERMINAL), NomDuCas);

struct CasEchec {
  const char* nom;
  std::string avant;   // what the source brings before its read fails
  std::string sortie;  // what the dialogue writes before the diagnostic's line
};

// Wherever the read fails, the line of the prompt or question is closed and the dialogue
// ends with status 1 and one line naming the reason.
const CasEchec ECHECS[] = {
    {"a_l_expression", "", DEBUT + "\n"},
    {"apres_des_blancs", "  \n\t", DEBUT + "\n"},
    {"au_milieu_de_l_expression", "(a.", DEBUT + "\n"},
    {"au_caractere_qui_suit_l_expression", "(a.b)", DEBUT + "\n"},
    {"a_la_reponse", "(a.b)\n", DEBUT + ENTETE + ET + QUESTION + "\n"},
    {"au_caractere_qui_suit_la_reponse", "(a.b)\nn", DEBUT + ENTETE + ET + QUESTION + "\n"},
    {"au_cycle_suivant", "(a+b\no\n", DEBUT + ERREUR + QUESTION + DEBUT + "\n"},
};

class EchecDeLecture : public testing::TestWithParam<CasEchec> {};

TEST_P(EchecDeLecture, SignaleEtStatutUn) {
  auto compte = std::make_shared<Compte>();
  const Resultat r = Dialogue(DeTexte(GetParam().avant, 2, {Issue::ECHEC, EIO}, compte));
  EXPECT_EQ(r.sortie, GetParam().sortie);
  EXPECT_EQ(r.diagnostic, LIGNE_LECTURE + "erreur d'entree-sortie\n");
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(compte->clotures, 1u);
}

INSTANTIATE_TEST_SUITE_P(Lectures, EchecDeLecture, testing::ValuesIn(ECHECS), NomDuCas);

bool EstPrefixe(const std::string& debut, const std::string& texte) {
  return texte.compare(0, debut.size(), debut) == 0;
}

// Cut by a failure after any byte of a session, the dialogue writes what it would have
// written had the input ended there, up to the place of the failed read, closes that line and
// names the reason; the source is not asked again.
TEST(EchecDeLecture, ApresChaqueOctet) {
  const std::string session = "  \n(a.b)\no\n(a+b\nO\n((a.b)+c) o\n!!1\nn\n";
  for (std::size_t n = 0; n < session.size(); ++n) {
    SCOPED_TRACE(n);
    auto compte = std::make_shared<Compte>();
    const Resultat echec = Dialogue(DeTexte(session.substr(0, n), 3, {Issue::ECHEC, 9999}, compte));
    const std::string fin = Dialogue(session.substr(0, n)).sortie;
    EXPECT_EQ(echec.statut, 1);
    EXPECT_EQ(echec.diagnostic, LIGNE_LECTURE + "erreur 9999\n");
    ASSERT_FALSE(echec.sortie.empty());
    EXPECT_EQ(echec.sortie.back(), '\n');
    EXPECT_TRUE(EstPrefixe(echec.sortie.substr(0, echec.sortie.size() - 1), fin)) << echec.sortie;
    EXPECT_EQ(compte->clotures, 1u);
  }
}

// What the reader gives when asked, in turn, for a word and for the byte behind it, until the
// input ends or fails: "[word]" for a word, "[?]" for an unreadable one, the byte itself, and
// "<fin>" or "<echec>" for the close.
std::string Lecture(Source source) {
  Lecteur l = CreerLecteur(std::move(source));
  std::string trace;
  char texte[LONGUEUR_MAX + 1];
  for (;;) {
    const Mot mot = LireMot(l, texte);
    if (mot == Mot::FIN) return trace + "<fin>";
    if (mot == Mot::ECHEC) return trace + "<echec>";
    trace += mot == Mot::TEXTE ? "[" + std::string(texte) + "]" : "[?]";
    const int octet = PrendreOctet(l);
    if (octet < 0) return trace + (l.arret.issue == Issue::FIN ? "<fin>" : "<echec>");
    trace += static_cast<char>(octet);
  }
}

struct CasLecture {
  const char* nom;
  std::string entree;
  Cloture cloture;  // how the source closes after the input
  std::string trace;
};

const CasLecture LECTURES[] = {
    {"mots_et_blancs", "  (a.b)\n\t!c o\n\n", {}, "[(a.b)]\n[!c] [o]\n<fin>"},
    {"fin_dans_un_mot", "\n(a.b", {}, "[(a.b]<fin>"},
    {"fin_apres_des_blancs", "x \n\t ", {}, "[x] <fin>"},
    {"mot_de_63", std::string(62, '!') + "a\n", {}, "[" + std::string(62, '!') + "a]\n<fin>"},
    {"mot_de_64", std::string(63, '!') + "a o", {}, "[?] [o]<fin>"},
    {"zero_dans_un_mot", std::string("(a.\0b) o", 8), {}, "[?] [o]<fin>"},
    // The reader's block ends behind (a.b), which is kept and parses; the rest of the word comes
    // with the next read and is too long for the text: the word cannot be read whole.
    {"mot_trop_long_coupe_par_le_bloc",
     std::string((1 << 16) - 5, ' ') + "(a.b)" + std::string(60, '!') + " o",
     {},
     "[?] [o]<fin>"},
    {"echec_avant_un_mot", " \n", {Issue::ECHEC, EIO}, "<echec>"},
    {"echec_dans_un_mot", "(a.", {Issue::ECHEC, EIO}, "<echec>"},
    {"echec_au_bout_d_un_mot", "(a.b)", {Issue::ECHEC, EIO}, "<echec>"},
    {"echec_apres_un_mot", "(a.b) ", {Issue::ECHEC, EIO}, "[(a.b)] <echec>"},
};

// Read whole or in pieces of any size, the input gives the same words and bytes.
class LectureEnMorceaux : public testing::TestWithParam<CasLecture> {};

TEST_P(LectureEnMorceaux, MemesMotsEtOctets) {
  for (const std::size_t morceau : {std::string::npos, std::size_t{1}, std::size_t{2},
                                    std::size_t{3}, std::size_t{7}, std::size_t{64}}) {
    EXPECT_EQ(Lecture(DeTexte(GetParam().entree, morceau, GetParam().cloture)), GetParam().trace)
        << "morceaux de " << morceau;
  }
}

INSTANTIATE_TEST_SUITE_P(Entrees, LectureEnMorceaux, testing::ValuesIn(LECTURES), NomDuCas);

// Words and white space are scanned 32 bytes at a time, then eight: every length of word, after
// runs of 0 to 18 blanks and of 31, 32, 33 and 40 (either side of the 32-byte step), ended by
// every kind of white space, must be cut at the same byte.
struct CasMot {
  std::size_t blancs;
  std::size_t longueur;  // of the word: negations, then 'a'
  char fin;              // the white space that ends it
};

std::vector<CasMot> Mots() {
  std::vector<CasMot> cas;
  for (const char fin : std::string(" \t\n\v\f\r")) {
    for (std::size_t longueur = 1; longueur <= 70; ++longueur) {
      cas.push_back({longueur % 19, longueur, fin});
    }
    for (const std::size_t blancs : {31, 32, 33, 40}) {
      for (const std::size_t longueur : {1, 8, 33}) cas.push_back({blancs, longueur, fin});
    }
  }
  return cas;
}

class CoupeDesMots : public testing::TestWithParam<CasMot> {};

TEST_P(CoupeDesMots, AuBonOctet) {
  const CasMot& c = GetParam();
  // Short runs of blanks with one other white-space character inside, so both ways of skipping
  // are used; long runs whole, so that the 32-byte step runs over them.
  std::string blancs(c.blancs, ' ');
  if (c.blancs > 2 && c.blancs < 31) blancs[c.blancs / 2] = '\n';
  const std::string mot = std::string(c.longueur - 1, '!') + "a";
  const std::string lu = c.longueur <= LONGUEUR_MAX ? "[" + mot + "]" : "[?]";
  EXPECT_EQ(Lecture(DeTexte(blancs + mot + c.fin + "n")), lu + c.fin + "[n]<fin>");
}

INSTANTIATE_TEST_SUITE_P(Longueurs, CoupeDesMots, testing::ValuesIn(Mots()), [](const auto& info) {
  return "blancs" + std::to_string(info.param.blancs) + "_mot" +
         std::to_string(info.param.longueur) + "_fin" +
         std::to_string(static_cast<int>(info.param.fin));
});

// A control character that is not white space, at any place of a word, is part of the word (the
// parser refuses it); a zero byte makes the word unreadable. Neither cuts the word: the byte
// behind it is still the line end.
class OctetDansUnMot : public testing::TestWithParam<std::size_t> {};

TEST_P(OctetDansUnMot, NeCoupePasLeMot) {
  for (const char octet : {'\0', '\x01', '\x1f', '\x7f'}) {
    std::string mot = std::string(19, '!') + "a";
    mot[GetParam()] = octet;
    const std::string lu = octet == '\0' ? "[?]" : "[" + mot + "]";
    EXPECT_EQ(Lecture(DeTexte(mot + "\no\n")), lu + "\n[o]\n<fin>")
        << "octet " << static_cast<int>(octet);
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, OctetDansUnMot, testing::Range<std::size_t>(0, 20));

}  // namespace

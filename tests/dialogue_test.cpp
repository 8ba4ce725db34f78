#include "dialogue.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "session.hpp"
#include "tables_attendues.hpp"

namespace {

const std::string TABLE_I =
    " ------\n"
    "| i    |\n"
    "|      |\n"
    "| 0  0 |\n"
    "| 1  1 |\n"
    " ------\n";

struct CasDialogue {
  const char* nom;
  std::string entree;
  std::string sortie;
};

const CasDialogue DIALOGUES[] = {
    {"expression_sur_sa_ligne", "(a.b)\nn\n", DEBUT + ENTETE + ET + QUESTION},
    {"blancs_et_lignes_vides_avant", "\n\n  \t\r\v\f\n(a.b)\nn\n", DEBUT + ENTETE + ET + QUESTION},
    {"expression_coupee_par_un_blanc", "(a + b)\n", DEBUT + ERREUR + QUESTION},
    {"reponse_sur_la_ligne_de_l_expression", "(a.b) o\n",
     DEBUT + ENTETE + ET + QUESTION + DEBUT + "\n"},
    {"reponse_oui", "(a.b)\noui\n",
     DEBUT + ENTETE + ET + QUESTION + DEBUT + ENTETE + TABLE_I + QUESTION},
    {"blanc_apres_l_expression", "(a.b) \no\n(a.b)\n", DEBUT + ENTETE + ET + QUESTION},
    {"ligne_vide_a_la_question", "(a.b)\n\no\n1\n", DEBUT + ENTETE + ET + QUESTION},
    {"O_majuscule", "(a.b)\nO\n1\nN\n",
     DEBUT + ENTETE + ET + QUESTION + DEBUT + ENTETE + SANS_VARIABLE + QUESTION},
    {"autre_reponse", "1\nx\n1\n", DEBUT + ENTETE + SANS_VARIABLE + QUESTION},
    {"expression_incorrecte", "(a+b\nn\n", DEBUT + ERREUR + QUESTION},
    {"incorrecte_puis_correcte", "(a+b]\no\n(b.a)\nn\n",
     DEBUT + ERREUR + QUESTION + DEBUT + ENTETE + ET + QUESTION},
    {"soixante_trois_caracteres", std::string(62, '!') + "a\nn\n",
     DEBUT + ENTETE + VARIABLE_SEULE + QUESTION},
    {"soixante_quatre_caracteres", std::string(63, '!') + "a\nn\n", DEBUT + ERREUR + QUESTION},
    // The blank in front puts the word's end off the reader's 32-byte steps, where its scan
    // takes eight bytes, then one, up to the end of a full block.
    {"un_million_de_caracteres", " " + std::string(999999, '!') + "a\no\n(a.b)\nn\n",
     DEBUT + ERREUR + QUESTION + DEBUT + ENTETE + ET + QUESTION},
    {"octet_nul_dans_l_expression", std::string("(a.\0b)\nn\n", 9), DEBUT + ERREUR + QUESTION},
    {"octet_nul_en_fin", std::string("a\0\nn\n", 5), DEBUT + ERREUR + QUESTION},
    {"octet_nul_seul", std::string("\0\nn\n", 4), DEBUT + ERREUR + QUESTION},
    {"fin_avant_l_expression", "", DEBUT + "\n"},
    {"fin_apres_des_blancs", "  \n\n\t", DEBUT + "\n"},
    {"fin_juste_apres_l_expression", "(a.b)", DEBUT + ENTETE + ET + QUESTION},
    {"fin_a_la_question", "(a.b)\n", DEBUT + ENTETE + ET + QUESTION},
    {"fin_apres_o", "(a.b)\no", DEBUT + ENTETE + ET + QUESTION + DEBUT + "\n"},
    {"fin_apres_une_incorrecte", "(a+\n", DEBUT + ERREUR + QUESTION},
};

class DialogueTest : public testing::TestWithParam<CasDialogue> {};

TEST_P(DialogueTest, SortieOctetPourOctet) {
  const Resultat r = Dialogue(GetParam().entree);
  EXPECT_EQ(r.sortie, GetParam().sortie);
  EXPECT_EQ(r.diagnostic, "");
  EXPECT_EQ(r.statut, 0);
}

// A person answers what the screen asks: whenever the dialogue reads, byte by byte here, what
// it wrote has been sent out up to the prompt or the question that asks for the input.
TEST_P(DialogueTest, ChaqueLectureSuitSaQuestionALEcran) {
  Ecran ecran;
  std::string diagnostic;
  Sortie sortie = ecran.Brancher();
  Sortie erreurs = VersTexte(diagnostic);
  const Source source = DeTexte(GetParam().entree, 1);
  std::size_t lectures = 0;
  std::size_t sansQuestion = 0;
  const Source regardee = [&](char* octets, std::size_t taille) {
    ++lectures;
    const bool invite = FinitPar(ecran.Recu(), INVITE);
    if (!invite && !FinitPar(ecran.Recu(), QUESTION)) ++sansQuestion;
    return source(octets, taille);
  };
  EXPECT_EQ(Dialoguer(regardee, sortie, erreurs), 0);
  EXPECT_GT(lectures, 0u);
  EXPECT_EQ(sansQuestion, 0u) << "lectures sans invite ni question a l'ecran";
}

INSTANTIATE_TEST_SUITE_P(Sessions, DialogueTest, testing::ValuesIn(DIALOGUES), NomDuCas);

// A screen that fails the way a full disk does.
TEST(DialogueTest, EchecDEcritureSignaleEtStatutUn) {
  auto compte = std::make_shared<Compte>();
  const Resultat r = Dialogue(DeTexte("(a.b)\no\n(a.b)\nn\n", 1, {}, compte), ENOSPC);
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, "");
  EXPECT_EQ(r.diagnostic, LIGNE_ECRITURE + "plus de place sur le peripherique\n");
  // It stopped at once: the expression was never read.
  EXPECT_EQ(compte->lectures, 0u);
}

}  // namespace

#include "dialogue.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include "session.hpp"
#include "tables_attendues.hpp"

namespace {

const std::string kTableI =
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

const CasDialogue kDialogues[] = {
    {"expression_sur_sa_ligne", "(a.b)\nn\n", kDebut + kEntete + kEt + kQuestion},
    {"blancs_et_lignes_vides_avant", "\n\n  \t\r\v\f\n(a.b)\nn\n",
     kDebut + kEntete + kEt + kQuestion},
    {"expression_coupee_par_un_blanc", "(a + b)\n", kDebut + kErreur + kQuestion},
    {"reponse_sur_la_ligne_de_l_expression", "(a.b) o\n",
     kDebut + kEntete + kEt + kQuestion + kDebut + "\n"},
    {"reponse_oui", "(a.b)\noui\n",
     kDebut + kEntete + kEt + kQuestion + kDebut + kEntete + kTableI + kQuestion},
    {"blanc_apres_l_expression", "(a.b) \no\n(a.b)\n", kDebut + kEntete + kEt + kQuestion},
    {"ligne_vide_a_la_question", "(a.b)\n\no\n1\n", kDebut + kEntete + kEt + kQuestion},
    {"O_majuscule", "(a.b)\nO\n1\nN\n",
     kDebut + kEntete + kEt + kQuestion + kDebut + kEntete + kSansVariable + kQuestion},
    {"autre_reponse", "1\nx\n1\n", kDebut + kEntete + kSansVariable + kQuestion},
    {"expression_incorrecte", "(a+b\nn\n", kDebut + kErreur + kQuestion},
    {"incorrecte_puis_correcte", "(a+b]\no\n(b.a)\nn\n",
     kDebut + kErreur + kQuestion + kDebut + kEntete + kEt + kQuestion},
    {"soixante_trois_caracteres", std::string(62, '!') + "a\nn\n",
     kDebut + kEntete + kVariableSeule + kQuestion},
    {"soixante_quatre_caracteres", std::string(63, '!') + "a\nn\n", kDebut + kErreur + kQuestion},
    {"un_million_de_caracteres", std::string(999999, '!') + "a\no\n(a.b)\nn\n",
     kDebut + kErreur + kQuestion + kDebut + kEntete + kEt + kQuestion},
    {"octet_nul_dans_l_expression", std::string("(a.\0b)\nn\n", 9), kDebut + kErreur + kQuestion},
    {"octet_nul_en_fin", std::string("a\0\nn\n", 5), kDebut + kErreur + kQuestion},
    {"octet_nul_seul", std::string("\0\nn\n", 4), kDebut + kErreur + kQuestion},
    {"fin_avant_l_expression", "", kDebut + "\n"},
    {"fin_apres_des_blancs", "  \n\n\t", kDebut + "\n"},
    {"fin_juste_apres_l_expression", "(a.b)", kDebut + kEntete + kEt + kQuestion},
    {"fin_a_la_question", "(a.b)\n", kDebut + kEntete + kEt + kQuestion},
    {"fin_apres_o", "(a.b)\no", kDebut + kEntete + kEt + kQuestion + kDebut + "\n"},
    {"fin_apres_une_incorrecte", "(a+\n", kDebut + kErreur + kQuestion},
};

class DialogueTest : public testing::TestWithParam<CasDialogue> {};

TEST_P(DialogueTest, SortieOctetPourOctet) {
  const Session r = Dialogue(GetParam().entree);
  EXPECT_EQ(r.sortie, GetParam().sortie);
  EXPECT_EQ(r.diagnostic, "");
  EXPECT_EQ(r.statut, 0);
}

INSTANTIATE_TEST_SUITE_P(Sessions, DialogueTest, testing::ValuesIn(kDialogues), NomDuCas);

// A sink that fails the way a full disk does.
class DisquePlein : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return errno = ENOSPC, traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return errno = ENOSPC, 0; }
};

TEST(DialogueTest, EchecDEcritureSignaleEtStatutUn) {
  auto compte = std::make_shared<Compte>();
  DisquePlein plein;
  std::ostream out(&plein);
  std::ostringstream err;
  EXPECT_EQ(Dialoguer(DeTexte("(a.b)\no\n(a.b)\nn\n", 1, {}, compte), out, err), 1);
  EXPECT_EQ(err.str(),
            "evalbool : erreur d'ecriture sur la sortie standard : plus de place sur le "
            "peripherique\n");
  // It stopped at once: the expression was never read.
  EXPECT_EQ(compte->lectures, 0u);
}

}  // namespace

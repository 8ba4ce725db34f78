// Reading the input: a failed read told from the end, interrupted reads retried, and words
// and runs of white space cut at the right byte however long they are.
#include <gtest/gtest.h>

#include <string>

#include "console.hpp"
#include "session.hpp"
#include "tables_attendues.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

namespace {

const std::string kLigneLecture = "evalbool : erreur de lecture sur l'entree standard : ";

// The failures are made with POSIX descriptors: a non-blocking pipe, a directory opened for
// reading, a signal that interrupts a read. Windows has none of them (its pipes do not fail
// that way, and it has no such signals); there, the end-to-end runs cover a directory and a
// closed standard input.
#ifndef _WIN32

// The dialogue on standard input read from the descriptor.
Session DialogueSur(int descripteur) {
  EntreeStandard entree(descripteur);
  std::ostringstream out;
  std::ostringstream err;
  const int statut = Dialoguer(entree, out, err);
  return {out.str(), err.str(), statut};
}

// A pipe that holds the bytes given and whose writer stays, non-blocking: once the bytes are
// taken, the next read fails with EAGAIN.
struct Tube {
  int lecture;
  int ecriture;
};

Tube TubeNonBloquant(const std::string& octets) {
  int bouts[2];
  EXPECT_EQ(pipe(bouts), 0);
  EXPECT_EQ(write(bouts[1], octets.data(), octets.size()), static_cast<ssize_t>(octets.size()));
  fcntl(bouts[0], F_SETFL, fcntl(bouts[0], F_GETFL) | O_NONBLOCK);
  return {bouts[0], bouts[1]};
}

struct CasEchec {
  const char* nom;
  std::string avant;   // what the pipe holds before its reads fail
  std::string sortie;  // what the dialogue writes before the diagnostic's line
};

// Wherever the read fails, the line of the prompt or question is closed and the dialogue
// ends with status 1 and one line naming the reason.
const CasEchec kEchecs[] = {
    {"a_l_expression", "", kDebut + "\n"},
    {"apres_des_blancs", "  \n\t", kDebut + "\n"},
    {"au_milieu_de_l_expression", "(a.", kDebut + "\n"},
    {"au_caractere_qui_suit_l_expression", "(a.b)", kDebut + "\n"},
    {"a_la_reponse", "(a.b)\n", kDebut + kEntete + kEt + kQuestion + "\n"},
    {"au_caractere_qui_suit_la_reponse", "(a.b)\nn", kDebut + kEntete + kEt + kQuestion + "\n"},
    {"au_cycle_suivant", "(a+b\no\n", kDebut + kErreur + kQuestion + kDebut + "\n"},
};

class EchecDeLecture : public testing::TestWithParam<CasEchec> {};

TEST_P(EchecDeLecture, SignaleEtStatutUn) {
  const Tube tube = TubeNonBloquant(GetParam().avant);
  const Session r = DialogueSur(tube.lecture);
  close(tube.lecture);
  close(tube.ecriture);
  EXPECT_EQ(r.sortie, GetParam().sortie);
  EXPECT_EQ(r.diagnostic, kLigneLecture + "Resource temporarily unavailable\n");
  EXPECT_EQ(r.statut, 1);
}

INSTANTIATE_TEST_SUITE_P(Lectures, EchecDeLecture, testing::ValuesIn(kEchecs),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(EchecDeLecture, DossierEtDescripteurFerme) {
  const int dossier = open(".", O_RDONLY);
  const Session surDossier = DialogueSur(dossier);
  close(dossier);
  EXPECT_EQ(surDossier.diagnostic, kLigneLecture + "Is a directory\n");
  EXPECT_EQ(surDossier.statut, 1);
  const Session surFerme = DialogueSur(-1);
  EXPECT_EQ(surFerme.diagnostic, kLigneLecture + "Bad file descriptor\n");
  EXPECT_EQ(surFerme.statut, 1);
  EXPECT_EQ(surFerme.sortie, kDebut + "\n");
}

// The end of input is no failure: the same bytes from a pipe whose writer has gone end the
// dialogue with status 0.
TEST(EchecDeLecture, LaFinNEnEstPasUn) {
  const Tube tube = TubeNonBloquant("(a.b)\n");
  close(tube.ecriture);
  const Session r = DialogueSur(tube.lecture);
  close(tube.lecture);
  EXPECT_EQ(r.sortie, kDebut + kEntete + kEt + kQuestion);
  EXPECT_EQ(r.diagnostic, "");
  EXPECT_EQ(r.statut, 0);
}

void Rien(int) {}

// A signal that interrupts the wait for input is no failure: the read is taken up again and
// the dialogue goes on with the bytes that come afterwards.
TEST(LectureInterrompue, EstReprise) {
  struct sigaction action {};
  action.sa_handler = Rien;  // no SA_RESTART: the read returns EINTR
  struct sigaction avant {};
  sigaction(SIGUSR1, &action, &avant);
  int bouts[2];
  ASSERT_EQ(pipe(bouts), 0);
  const pthread_t lecteur = pthread_self();
  std::thread ecrivain([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(lecteur, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string octets = "(a.b)\nn\n";
    EXPECT_EQ(write(bouts[1], octets.data(), octets.size()), 8);
    close(bouts[1]);
  });
  const Session r = DialogueSur(bouts[0]);
  ecrivain.join();
  close(bouts[0]);
  sigaction(SIGUSR1, &avant, nullptr);
  EXPECT_EQ(r.sortie, kDebut + kEntete + kEt + kQuestion);
  EXPECT_EQ(r.diagnostic, "");
  EXPECT_EQ(r.statut, 0);
}

#endif  // _WIN32

// Words and white space are scanned eight bytes at a time: every length of word, after every
// length of blanks, ended by every kind of white space, must be cut at the same byte.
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
  }
  return cas;
}

class Mot : public testing::TestWithParam<CasMot> {};

TEST_P(Mot, CoupeAuBonOctet) {
  const CasMot& c = GetParam();
  // Blanks with one other white-space character inside, so both ways of skipping are used.
  std::string blancs(c.blancs, ' ');
  if (c.blancs > 2) blancs[c.blancs / 2] = '\n';
  const std::string entree = blancs + std::string(c.longueur - 1, '!') + "a" + c.fin + "n\n";
  std::string attendu = kDebut + kErreur + kQuestion;
  if (c.longueur <= 63) {
    attendu = kDebut + kEntete + (c.longueur % 2 == 1 ? kVariableSeule : kNon) + kQuestion;
  }
  const Session r = Dialogue(entree);
  EXPECT_EQ(r.sortie, attendu);
  EXPECT_EQ(r.statut, 0);
}

INSTANTIATE_TEST_SUITE_P(Longueurs, Mot, testing::ValuesIn(Mots()), [](const auto& info) {
  return "blancs" + std::to_string(info.param.blancs) + "_mot" +
         std::to_string(info.param.longueur) + "_fin" +
         std::to_string(static_cast<int>(info.param.fin));
});

// A zero byte or a control character that is not white space, at any place of a word, makes
// the expression incorrect without cutting the word: the answer is still the byte behind it.
class OctetDansUnMot : public testing::TestWithParam<std::size_t> {};

TEST_P(OctetDansUnMot, NeCoupePasLeMot) {
  for (const char octet : {'\0', '\x01', '\x1f', '\x7f'}) {
    std::string mot = std::string(19, '!') + "a";
    mot[GetParam()] = octet;
    EXPECT_EQ(Dialogue(mot + "\no\n(a.b)\nn\n").sortie,
              kDebut + kErreur + kQuestion + kDebut + kEntete + kEt + kQuestion)
        << "octet " << static_cast<int>(octet);
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, OctetDansUnMot, testing::Range<std::size_t>(0, 20));

}  // namespace

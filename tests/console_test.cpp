// The console over real descriptors: the failures of a read and of a write named in French,
// and reads and writes interrupted by a signal taken up again.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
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

// The failures are made with POSIX descriptors: a non-blocking pipe, a directory opened for
// reading, a signal that interrupts a read or a write. Windows has none of them (its pipes do
// not fail that way, and it has no such signals); there, the end-to-end runs cover a directory
// and a closed standard input and output.
#ifndef _WIN32

const std::string LIGNE_ECRITURE = "evalbool : erreur d'ecriture sur la sortie standard : ";

// The dialogue on standard input read from the descriptor.
Resultat DialogueSur(int descripteur) {
  return Dialogue(EntreeStandard(descripteur));
}

// A pipe whose two ends are closed when it goes.
struct Tube {
  int bouts[2];
  Tube() { EXPECT_EQ(pipe(bouts), 0); }
  ~Tube() {
    close(bouts[0]);
    close(bouts[1]);
  }
  int Lecture() const { return bouts[0]; }
  int Ecriture() const { return bouts[1]; }
  // So that a reader meets the end once what was written has been read.
  void FermerLEcriture() {
    close(bouts[1]);
    bouts[1] = -1;
  }
};

TEST(EchecDeLecture, RaisonsDesDescripteurs) {
  const int dossier = open(".", O_RDONLY);
  const Resultat surDossier = DialogueSur(dossier);
  close(dossier);
  EXPECT_EQ(surDossier.diagnostic, LIGNE_LECTURE + "c'est un dossier\n");
  EXPECT_EQ(surDossier.statut, 1);
  const Resultat surFerme = DialogueSur(-1);
  EXPECT_EQ(surFerme.diagnostic, LIGNE_LECTURE + "descripteur de fichier invalide\n");
  EXPECT_EQ(surFerme.sortie, DEBUT + "\n");
  // A non-blocking pipe whose writer stays but has nothing more to give.
  Tube tube;
  ASSERT_EQ(write(tube.Ecriture(), "(a.b)\n", 6), 6);
  fcntl(tube.Lecture(), F_SETFL, fcntl(tube.Lecture(), F_GETFL) | O_NONBLOCK);
  const Resultat surTube = DialogueSur(tube.Lecture());
  EXPECT_EQ(surTube.sortie, DEBUT + ENTETE + ET + QUESTION + "\n");
  EXPECT_EQ(surTube.diagnostic, LIGNE_LECTURE + "rien de pret sur un descripteur non bloquant\n");
  EXPECT_EQ(surTube.statut, 1);
}

// The end of input is no failure: a pipe whose writer has gone ends the dialogue with status 0.
TEST(EchecDeLecture, LaFinNEnEstPasUn) {
  Tube tube;
  ASSERT_EQ(write(tube.Ecriture(), "(a.b)\n", 6), 6);
  tube.FermerLEcriture();
  const Resultat r = DialogueSur(tube.Lecture());
  EXPECT_EQ(r.sortie, DEBUT + ENTETE + ET + QUESTION);
  EXPECT_EQ(r.diagnostic, "");
  EXPECT_EQ(r.statut, 0);
}

TEST(EchecDEcriture, RaisonsDesDescripteurs) {
  const int plein = open("/dev/full", O_WRONLY);
  ASSERT_GE(plein, 0);
  SortieStandard surPlein(plein);
  std::ostringstream err;
  EXPECT_EQ(Dialoguer(DeTexte("(a.b)\nn\n"), Raccorder(surPlein), err), 1);
  close(plein);
  EXPECT_EQ(err.str(), LIGNE_ECRITURE + "plus de place sur le peripherique\n");
  SortieStandard surFerme(-1);
  std::ostringstream errFerme;
  EXPECT_EQ(Dialoguer(DeTexte("(a.b)\nn\n"), Raccorder(surFerme), errFerme), 1);
  EXPECT_EQ(errFerme.str(), LIGNE_ECRITURE + "descripteur de fichier invalide\n");
}

// Writes of every size, single characters as the dialogue writes its line ends included, on
// either side of the buffer's end: every byte arrives once, in order.
TEST(SortieStandard, ChaqueOctetArriveUneFois) {
  Tube tube;
  std::string envoye;
  {
    SortieStandard sortie(tube.Ecriture());
    for (const std::size_t taille : {1, 4095, 1, 1, 5000, 1, 4094, 3, 1, 9000}) {
      const std::string morceau(taille, static_cast<char>('a' + envoye.size() % 26));
      if (taille == 1) {
        sortie.put(morceau[0]);
      } else {
        sortie << morceau;
      }
      envoye += morceau;
    }
    ASSERT_TRUE(sortie.flush());
  }
  tube.FermerLEcriture();
  std::string recu;
  char octets[4096];
  for (ssize_t lus; (lus = read(tube.Lecture(), octets, sizeof octets)) > 0;) {
    recu.append(octets, static_cast<std::size_t>(lus));
  }
  EXPECT_TRUE(recu == envoye) << recu.size() << " octets recus sur " << envoye.size();
}

// A character that no longer fits sends the buffer out; when that write fails, the stream
// goes bad with errno telling why, and the character is not taken.
TEST(SortieStandard, UnCaractereDeTropSurUnDisquePlein) {
  const int plein = open("/dev/full", O_WRONLY);
  ASSERT_GE(plein, 0);
  SortieStandard sortie(plein);
  for (int k = 0; k < 4096; ++k) sortie.put('x');
  EXPECT_TRUE(sortie.good());
  errno = 0;
  sortie.put('x');
  EXPECT_TRUE(sortie.bad());
  EXPECT_EQ(errno, ENOSPC);
  close(plein);
}

void Rien(int) {}

// While alive, SIGUSR1 interrupts a blocked system call of this thread, which then fails with
// EINTR (no SA_RESTART), and a helper thread runs its task.
class Interruption {
 public:
  template <typename Tache>
  explicit Interruption(Tache tache) {
    struct sigaction action {};
    action.sa_handler = Rien;
    sigaction(SIGUSR1, &action, &avant_);
    const pthread_t cible = pthread_self();
    fil_ = std::thread([cible, tache] { tache(cible); });
  }
  ~Interruption() {
    fil_.join();
    sigaction(SIGUSR1, &avant_, nullptr);
  }

 private:
  struct sigaction avant_ {};
  std::thread fil_;
};

void Patienter() {
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// A signal that interrupts the wait for input is no failure: the read is taken up again and
// the dialogue goes on with the bytes that come afterwards.
TEST(Interrompue, LaLectureEstReprise) {
  Tube tube;
  Resultat r;
  {
    Interruption interruption([&tube](pthread_t lecteur) {
      Patienter();
      pthread_kill(lecteur, SIGUSR1);
      Patienter();
      EXPECT_EQ(write(tube.Ecriture(), "(a.b)\nn\n", 8), 8);
      tube.FermerLEcriture();
    });
    r = DialogueSur(tube.Lecture());
  }
  EXPECT_EQ(r.sortie, DEBUT + ENTETE + ET + QUESTION);
  EXPECT_EQ(r.diagnostic, "");
  EXPECT_EQ(r.statut, 0);
}

// The same for a write blocked on a full pipe: whether the signal comes before any byte has
// gone or in the middle, every byte arrives once, in order.
TEST(Interrompue, LEcritureEstReprise) {
  const std::string expression = SEIZE_VARIABLES;
  // A pipe is no terminal: nothing clears it.
  const std::string attendu = Dialogue(expression + "\nn\n").sortie.substr(EFFACEMENT.size());
  Tube tube;
  std::string recu;
  int statut = -1;
  std::ostringstream err;
  {
    Interruption interruption([&](pthread_t ecrivain) {
      Patienter();
      for (int fois = 0; fois < 3; ++fois) {
        pthread_kill(ecrivain, SIGUSR1);
        Patienter();
      }
      char octets[1 << 16];
      for (ssize_t lus; (lus = read(tube.Lecture(), octets, sizeof octets)) > 0;) {
        recu.append(octets, static_cast<std::size_t>(lus));
      }
    });
    SortieStandard sortie(tube.Ecriture());
    statut = Dialoguer(DeTexte(expression + "\nn\n"), Raccorder(sortie), err);
    tube.FermerLEcriture();
  }
  EXPECT_EQ(statut, 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(recu == attendu) << recu.size() << " octets recus sur " << attendu.size();
}

#endif  // _WIN32

}  // namespace

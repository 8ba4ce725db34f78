// The console over real descriptors: the failures of a read and of a write named in French,
// and reads and writes interrupted by a signal taken up again.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "console.hpp"
#include "session.hpp"
#include "tables_attendues.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <sys/syscall.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>
#endif

namespace {

// The failures are made with POSIX descriptors: a non-blocking pipe, a directory opened for
// reading, a signal that interrupts a read or a write. Windows has none of them (its pipes do
// not fail that way, and it has no such signals); there, the end-to-end runs cover a directory
// and a closed standard input and output.
#ifndef _WIN32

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

// The dialogue written to the descriptor: its status and its diagnostic line.
Resultat DialogueVers(int descripteur) {
  Sortie sortie = SortieStandard(descripteur);
  std::string diagnostic;
  Sortie erreurs = VersTexte(diagnostic);
  const int statut = Dialoguer(DeTexte("(a.b)\nn\n"), sortie, erreurs);
  return {"", diagnostic, statut};
}

TEST(EchecDEcriture, RaisonsDesDescripteurs) {
  const int plein = open("/dev/full", O_WRONLY);
  ASSERT_GE(plein, 0);
  const Resultat surPlein = DialogueVers(plein);
  close(plein);
  EXPECT_EQ(surPlein.statut, 1);
  EXPECT_EQ(surPlein.diagnostic, LIGNE_ECRITURE + "plus de place sur le peripherique\n");
  const Resultat surFerme = DialogueVers(-1);
  EXPECT_EQ(surFerme.statut, 1);
  EXPECT_EQ(surFerme.diagnostic, LIGNE_ECRITURE + "descripteur de fichier invalide\n");
}

// Writes of every size, single characters as the dialogue writes its line ends included, on
// either side of the buffer's end: every byte arrives once, in order.
TEST(SortieStandard, ChaqueOctetArriveUneFois) {
  Tube tube;
  std::string envoye;
  {
    Sortie sortie = SortieStandard(tube.Ecriture());
    for (const std::size_t taille : {1, 4095, 1, 1, 5000, 1, 4094, 3, 1, 9000}) {
      const std::string morceau(taille, static_cast<char>('a' + envoye.size() % 26));
      Ecrire(sortie, morceau.data(), morceau.size());
      envoye += morceau;
    }
    ASSERT_TRUE(Vider(sortie));
  }
  tube.FermerLEcriture();
  std::string recu;
  char octets[4096];
  for (ssize_t lus; (lus = read(tube.Lecture(), octets, sizeof octets)) > 0;) {
    recu.append(octets, static_cast<std::size_t>(lus));
  }
  EXPECT_TRUE(recu == envoye) << recu.size() << " octets recus sur " << envoye.size();
}

// On a terminal, each cycle's clearing goes through the output in front of the banner, as the
// tests' screen records it, and not on its own: the output goes out once per prompt.
TEST(SortieStandard, UnTerminalEstEfface) {
  const int maitre = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(maitre, 0);
  ASSERT_EQ(grantpt(maitre), 0);
  ASSERT_EQ(unlockpt(maitre), 0);
  const int terminal = open(ptsname(maitre), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  std::vector<std::string> ecrits;
  Sortie sortie = SortieStandard(terminal, [&ecrits](const char* octets, std::size_t taille) {
    ecrits.emplace_back(octets, taille);
    return Depot{taille, 0};
  });
  std::string diagnostic;
  Sortie erreurs = VersTexte(diagnostic);
  const std::string entree = "(a.b)\no\n(a+b\nn\n";
  EXPECT_EQ(Dialoguer(DeTexte(entree), sortie, erreurs), 0);
  close(terminal);
  close(maitre);
  std::string recu;
  for (const std::string& ecrit : ecrits) recu += ecrit;
  EXPECT_EQ(recu, Dialogue(entree).sortie);
  EXPECT_EQ(ecrits.size(), 4u) << "ecritures : une par invite ou question";
}

// A character that no longer fits sends the buffer out; when that write fails, the output
// keeps its reason, and the character is not taken.
TEST(SortieStandard, UnCaractereDeTropSurUnDisquePlein) {
  const int plein = open("/dev/full", O_WRONLY);
  ASSERT_GE(plein, 0);
  Sortie sortie = SortieStandard(plein);
  for (int k = 0; k < 4096; ++k) Ecrire(sortie, "x", 1);
  EXPECT_EQ(sortie.raison, 0);
  Ecrire(sortie, "x", 1);
  EXPECT_EQ(sortie.raison, ENOSPC);
  EXPECT_EQ(sortie.taille, 0u);
  close(plein);
}

// The signals the handler below has caught; it runs in the thread it interrupts.
std::atomic<int> signaux{0};

void Compter(int) {
  ++signaux;
}

// The thread that made it, as another thread sees it: blocked in a system call or not, and
// interrupted by SIGUSR1, which makes a blocked call fail with EINTR (no SA_RESTART) or end
// short. No fixed pause: each step waits for what it needs to see.
class Cible {
 public:
  Cible() : fil_(pthread_self()), numero_(syscall(SYS_gettid)) {}

  // True once the thread is blocked in the system call appel on the descriptor, as the
  // kernel shows it in /proc; false after ten seconds without.
  bool Bloquee(long appel, int descripteur) const {
    const std::string chemin = "/proc/self/task/" + std::to_string(numero_) + "/syscall";
    for (int essai = 0; essai < 10000; ++essai) {
      std::ifstream etat(chemin);
      long vu = -1;
      std::string premier;
      if (etat >> vu >> premier && vu == appel && std::stol(premier, nullptr, 16) == descripteur) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Sends SIGUSR1 and waits until the thread has run the handler.
  void Interrompre() const {
    const int avant = signaux;
    pthread_kill(fil_, SIGUSR1);
    while (signaux == avant) std::this_thread::yield();
  }

 private:
  pthread_t fil_;
  long numero_;
};

// While alive, SIGUSR1 is caught by Compter, and a helper thread runs its task on this thread.
class Interruption {
 public:
  template <typename Tache>
  explicit Interruption(Tache tache) {
    struct sigaction action {};
    action.sa_handler = Compter;
    sigaction(SIGUSR1, &action, &avant_);
    fil_ = std::thread([cible = Cible(), tache] { tache(cible); });
  }
  ~Interruption() {
    fil_.join();
    sigaction(SIGUSR1, &avant_, nullptr);
  }

 private:
  struct sigaction avant_ {};
  std::thread fil_;
};

// A signal that interrupts the wait for input is no failure: the read is taken up again, and
// the dialogue goes on with the bytes that come afterwards.
TEST(Interrompue, LaLectureEstReprise) {
  Tube tube;
  Resultat r;
  {
    Interruption interruption([&tube](const Cible& lecteur) {
      // Whatever is seen, the input comes, so that the dialogue ends.
      const bool bloquee = lecteur.Bloquee(SYS_read, tube.Lecture());
      EXPECT_TRUE(bloquee);
      if (bloquee) lecteur.Interrompre();
      // Blocked again: the read interrupted was taken up.
      EXPECT_TRUE(bloquee && lecteur.Bloquee(SYS_read, tube.Lecture()));
      EXPECT_EQ(write(tube.Ecriture(), "(a.b)\nn\n", 8), 8);
      tube.FermerLEcriture();
    });
    r = DialogueSur(tube.Lecture());
  }
  EXPECT_EQ(r.sortie, DEBUT + ENTETE + ET + QUESTION);
  EXPECT_EQ(r.diagnostic, "");
  EXPECT_EQ(r.statut, 0);
}

// The same for a write blocked on a full pipe: the first signal ends a write that has taken
// part of its bytes, the next ones writes that have taken none (EINTR). Every byte arrives
// once, in order.
TEST(Interrompue, LEcritureEstReprise) {
  const std::string expression = SEIZE_VARIABLES;
  // A pipe is no terminal: nothing clears it.
  const std::string attendu = Dialogue(expression + "\nn\n").sortie.substr(EFFACEMENT.size());
  Tube tube;
  std::string recu;
  int statut = -1;
  std::string diagnostic;
  {
    Interruption interruption([&](const Cible& ecrivain) {
      // Whatever is seen, the pipe is read, so that the dialogue ends.
      for (int fois = 0; fois < 3; ++fois) {
        const bool bloquee = ecrivain.Bloquee(SYS_write, tube.Ecriture());
        EXPECT_TRUE(bloquee) << fois;
        if (!bloquee) break;
        ecrivain.Interrompre();
      }
      char octets[1 << 16];
      for (ssize_t lus; (lus = read(tube.Lecture(), octets, sizeof octets)) > 0;) {
        recu.append(octets, static_cast<std::size_t>(lus));
      }
    });
    Sortie sortie = SortieStandard(tube.Ecriture());
    Sortie erreurs = VersTexte(diagnostic);
    statut = Dialoguer(DeTexte(expression + "\nn\n"), sortie, erreurs);
    tube.FermerLEcriture();
  }
  EXPECT_EQ(statut, 0);
  EXPECT_EQ(diagnostic, "");
  EXPECT_TRUE(recu == attendu) << recu.size() << " octets recus sur " << attendu.size();
}

#endif  // _WIN32

}  // namespace

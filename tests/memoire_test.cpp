// Memory running out at any allocation of a session: one line of ours, status 1, what was
// written before sent out as it was, and every byte the session took given back.
#include <gtest/gtest.h>

#include <string>

#include "session.hpp"
#include "tas.hpp"

namespace {

struct Refus {
  Resultat resultat;
  long perdus;      // bytes in use after the session less those in use before it
  bool toutEnvoye;  // everything written to either stream was sent out
};

// The session with the heap refusing after n allocations, on screens whose room is taken
// before, so that what they keep allocates nothing.
Refus SansMemoireApres(const std::string& entree, long n) {
  Ecran ecran(0, 1 << 16);
  Ecran diagnostic(0, 256);
  const std::size_t avant = OctetsEnUsage();
  int statut = 0;
  bool toutEnvoye = false;
  {
    Sortie sortie = ecran.Brancher();
    Sortie erreurs = diagnostic.Brancher();
    Source source = DeTexte(entree);
    RefuserApres(n);
    statut = Dialoguer(std::move(source), sortie, erreurs);
    NePlusRefuser();
    toutEnvoye = sortie.taille == 0 && erreurs.taille == 0;
  }
  const long perdus = static_cast<long>(OctetsEnUsage()) - static_cast<long>(avant);
  return {{ecran.Recu(), diagnostic.Recu(), statut}, perdus, toutEnvoye};
}

// Every allocation of a session with a table, a malformed expression and a list of several
// variables is refused in turn, until the session needs no more than it was granted. The
// output cut short is a beginning of the whole session's, sent out up to the last byte
// written.
TEST(MemoireInsuffisante, AChaqueAllocation) {
  const std::string entree = "(a.b)\no\n(a+b\no\n((c+!a).(b.!c))\nn\n";
  const Resultat complete = Dialogue(entree);
  long n = 0;
  for (;; ++n) {
    SCOPED_TRACE(n);
    const Refus refus = SansMemoireApres(entree, n);
    const Resultat& r = refus.resultat;
    EXPECT_EQ(refus.perdus, 0) << "octets perdus";
    EXPECT_TRUE(refus.toutEnvoye) << r.sortie;
    if (r.statut == 0) {
      EXPECT_EQ(r.sortie, complete.sortie);
      break;
    }
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.diagnostic, "evalbool : memoire insuffisante\n");
    EXPECT_EQ(complete.sortie.compare(0, r.sortie.size(), r.sortie), 0) << r.sortie;
  }
  // The session allocates: its blocks, its table's buffers, its nodes and cells.
  EXPECT_GT(n, 10);
}

}  // namespace

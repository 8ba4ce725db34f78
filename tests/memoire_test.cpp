// Memory running out at any allocation of a session: one line of ours, status 1, what was
// written before sent out as it was, and every byte the session took given back.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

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

// A dialogue whose output or input fails, its diagnostic line.
struct CasDiagnostic {
  const char* nom;
  Cloture cloture;  // how the input closes after its bytes
  int refus;        // the reason every write of the output fails with, or 0
  std::string ligne;
};

const CasDiagnostic DIAGNOSTICS[] = {
    {"ecriture", {}, ENOSPC, LIGNE_ECRITURE + "plus de place sur le peripherique\n"},
    {"lecture", {Issue::ECHEC, EISDIR}, 0, LIGNE_LECTURE + "c'est un dossier\n"},
};

class Diagnostic : public testing::TestWithParam<CasDiagnostic> {};

// The diagnostic stream of the case's dialogue, the heap refusing after n allocations (never
// when n is negative): each write it got.
std::vector<std::string> EcrituresDuDiagnostic(const CasDiagnostic& c, long n) {
  Ecran ecran(c.refus, 1 << 16);
  // Their room taken before, so that keeping a write allocates nothing.
  std::vector<std::string> ecrits(4);
  for (std::string& ecrit : ecrits) ecrit.reserve(256);
  std::size_t nombre = 0;
  Sortie sortie = ecran.Brancher();
  Sortie diagnostic = CreerSortie([&](const char* octets, std::size_t taille) {
    if (nombre < ecrits.size()) ecrits[nombre++].assign(octets, taille);
    return Depot{taille, 0};
  });
  Source source = DeTexte("(a.b)\no\n(a", std::string::npos, c.cloture);
  if (n >= 0) RefuserApres(n);
  Dialoguer(std::move(source), sortie, diagnostic);
  NePlusRefuser();
  ecrits.resize(nombre);
  return ecrits;
}

// The line goes out in one write, so that nothing else written to the stream lands inside it.
TEST_P(Diagnostic, EnUneEcriture) {
  EXPECT_EQ(EcrituresDuDiagnostic(GetParam(), -1), std::vector<std::string>{GetParam().ligne});
}

// Memory running out at any allocation while the line is made leaves no piece of it behind:
// the stream gets the line, or the line of memory alone.
TEST_P(Diagnostic, EntiereOuRienSansMemoire) {
  const std::vector<std::string> entiere{GetParam().ligne};
  const std::vector<std::string> memoire{"evalbool : memoire insuffisante\n"};
  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    const std::vector<std::string> ecrits = EcrituresDuDiagnostic(GetParam(), n);
    if (ecrits == entiere) break;
    ASSERT_EQ(ecrits, memoire);
  }
}

INSTANTIATE_TEST_SUITE_P(Echecs, Diagnostic, testing::ValuesIn(DIAGNOSTICS), NomDuCas);

}  // namespace

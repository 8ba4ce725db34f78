// Memory running out at any allocation of a session: one line of ours, status 1, and what was
// written before left as it was.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <streambuf>
#include <string>

#include "session.hpp"
#include "tas.hpp"

namespace {

// Keeps what it is given in a block of its own, so that writing allocates nothing.
class Releve : public std::streambuf {
 public:
  Releve() { setp(octets_.data(), octets_.data() + octets_.size()); }
  std::string Texte() const { return std::string(pbase(), pptr()); }

 private:
  std::array<char, 1 << 16> octets_{};
};

// The session with the heap refusing after n allocations.
Resultat SansMemoireApres(const std::string& entree, long n) {
  Source source = DeTexte(entree);
  Releve sortie;
  Releve diagnostic;
  std::ostream out(&sortie);
  std::ostream err(&diagnostic);
  RefuserApres(n);
  const int statut =
      Dialoguer(std::move(source), {out, [&out] { out << EFFACEMENT; }, [] { return 0; }}, err);
  NePlusRefuser();
  return {sortie.Texte(), diagnostic.Texte(), statut};
}

// Every allocation of a session with a table, a malformed expression and a list of several
// variables is refused in turn, until the session needs no more than it was granted.
TEST(MemoireInsuffisante, AChaqueAllocation) {
  const std::string entree = "(a.b)\no\n(a+b\no\n((c+!a).(b.!c))\nn\n";
  const Resultat complete = Dialogue(entree);
  long n = 0;
  for (;; ++n) {
    SCOPED_TRACE(n);
    const Resultat r = SansMemoireApres(entree, n);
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

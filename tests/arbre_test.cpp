#include "arbre.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tas.hpp"

namespace {

TEST(Arbre, VideEtFeuilleSelonLesFils) {
  const ArbreTenu feuille(Enraciner(nullptr, nullptr, 'b'));
  const ArbreTenu non(Enraciner(nullptr, Enraciner(nullptr, nullptr, 'a'), '!'));
  const ArbreTenu binaire(
      Enraciner(Enraciner(nullptr, nullptr, 'a'), Enraciner(nullptr, nullptr, 'c'), '+'));
  EXPECT_EQ(Vide(nullptr), 1);
  EXPECT_EQ(Vide(feuille.get()), 0);
  EXPECT_EQ(Feuille(nullptr), 0);
  EXPECT_EQ(Feuille(feuille.get()), 1);
  EXPECT_EQ(Feuille(non.get()), 0);
  EXPECT_EQ(Feuille(binaire.get()), 0);
}

// The parser hands its subtrees over to Enraciner: the node links the very subtrees given, and
// the tree reads back as the text it was built for.
TEST(Arbre, EnracinerRelieSansCopier) {
  const Arbre b = CreerFeuille('b');
  const ArbreTenu non(Enraciner(nullptr, b, '!'));
  EXPECT_EQ(FilsD(non.get()), b);
  const ArbreTenu groupe(Enraciner(Enraciner(CreerFeuille('a'), CreerFeuille('1'), '+'),
                                   Enraciner(nullptr, CreerFeuille('c'), '!'), '.'));
  EXPECT_EQ(TexteArbre(groupe.get()), "((a+1).!c)");
}

// The parser makes its terms with Enraciner: with no children, the node is a leaf.
TEST(Arbre, EnracinerSansFilsDonneUneFeuille) {
  const ArbreTenu x(Enraciner(nullptr, nullptr, 'x'));
  EXPECT_EQ(Feuille(x.get()), 1);
  EXPECT_EQ(TexteArbre(x.get()), "x");
}

// Releasing a tree gives back every node: nothing of a tree lasts beyond its cycle. The empty
// tree is accepted.
TEST(Arbre, LibererRendTousLesNoeuds) {
  const std::size_t avant = OctetsEnUsage();
  Arbre a = Enraciner(Enraciner(CreerFeuille('a'), CreerFeuille('b'), '+'),
                      Enraciner(nullptr, CreerFeuille('c'), '!'), '.');
  const std::size_t pendant = OctetsEnUsage();
  LibererArbre(a);
  LibererArbre(nullptr);
  { const ArbreTenu vide; }
  EXPECT_EQ(pendant - avant, 6 * sizeof(Noeud));
  EXPECT_EQ(OctetsEnUsage(), avant);
}

}  // namespace

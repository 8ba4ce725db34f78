// The binary expression tree. Hands out trees of heap nodes; whoever holds the root owns the
// whole tree, and an ArbreTenu holds one so that it is released however its holder is left.
#pragma once

#include <memory>
#include <string>

struct Noeud {
  char valeur;
  Noeud* fg;
  Noeud* fd;
};
using Arbre = Noeud*;  // null is the empty tree

int Vide(Arbre a);
int Feuille(Arbre a);

// The accessors take a non-empty tree.
char Valeur(Arbre a);
Arbre FilsG(Arbre a);
Arbre FilsD(Arbre a);

// A new node without children; the caller owns it.
Arbre CreerFeuille(char valeur);
// A new node over two finished subtrees, either possibly empty; the node takes them over,
// and releases them when memory runs out.
Arbre Enraciner(Arbre fg, Arbre fd, char valeur);
// Releases every node of the tree; accepts the empty tree.
void LibererArbre(Arbre a);

// The owner of a whole tree, which LibererArbre releases.
struct LibereArbre {
  void operator()(Noeud* a) const { LibererArbre(a); }
};
using ArbreTenu = std::unique_ptr<Noeud, LibereArbre>;

// The tree written back as a fully bracketed text; an empty subtree shows as '~'.
std::string TexteArbre(Arbre a);

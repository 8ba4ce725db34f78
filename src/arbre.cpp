/*
 * Makes, prints and frees trees in which a null child is an absent operand; printing and freeing
 * recurse to the tree's depth.
 */
#include "arbre.hpp"

int Vide(Arbre a) {
  return a == nullptr ? 1 : 0;
}

int Feuille(Arbre a) {
  // Must come first, since FilsG and FilsD dereference the node.
  if (Vide(a)) return 0;
  return Vide(FilsG(a)) && Vide(FilsD(a)) ? 1 : 0;
}

char Valeur(Arbre a) {
  return a->valeur;
}
Arbre FilsG(Arbre a) {
  return a->fg;
}
Arbre FilsD(Arbre a) {
  return a->fd;
}

Arbre CreerFeuille(char valeur) {
  return new Noeud{valeur, nullptr, nullptr};
}

Arbre Enraciner(Arbre fg, Arbre fd, char valeur) {
  // The node takes its subtrees over, even when it cannot be made.
  ArbreTenu gauche(fg);
  ArbreTenu droit(fd);
  // If this allocation throws, both guards still own the subtrees and release them.
  Arbre racine = CreerFeuille(valeur);
  racine->fg = gauche.release();
  racine->fd = droit.release();
  return racine;
}

void LibererArbre(Arbre a) {
  if (a == nullptr) return;
  LibererArbre(a->fg);
  LibererArbre(a->fd);
  delete a;
}

std::string TexteArbre(Arbre a) {
  if (Vide(a)) return "~";
  if (Feuille(a)) return std::string(1, Valeur(a));
  // A missing left child means a prefix symbol, written without brackets: '!' over a gives "!a".
  if (Vide(FilsG(a))) return Valeur(a) + TexteArbre(FilsD(a));
  return "(" + TexteArbre(FilsG(a)) + Valeur(a) + TexteArbre(FilsD(a)) + ")";
}

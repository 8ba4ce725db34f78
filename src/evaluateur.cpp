#include "evaluateur.hpp"

#include "symboles.hpp"

namespace {

// The value of the variable c: the entry at its position in the list, counted from 0.
std::int32_t ValeurDeLaVariable(Liste l, char c, const std::int32_t* valeurs) {
  std::int32_t position = 0;
  for (Liste e = l; Tete(e) != c; e = Queue(e)) ++position;
  return valeurs[position];
}

// A leaf's value as it stands: its variable's entry, 0 for '0' and 1 for '1'.
std::int32_t ValeurFeuille(Liste l, char symbole, const std::int32_t* valeurs) {
  if (DonnerNature(symbole) != NATURE_VARIABLE) return symbole == '0' ? 0 : 1;
  return ValeurDeLaVariable(l, symbole, valeurs);
}

// A leaf has neither child; unlike Feuille, no test for the empty tree, which never gets here.
int SansFils(Arbre a) {
  return Vide(FilsD(a)) && Vide(FilsG(a));
}

int Operateur(Liste l, Arbre a, const std::int32_t* valeurs);

// An operand read as a truth value, 0 or 1. Leaves, half the nodes visited, are read in
// place rather than through one more call.
inline int Operande(Liste l, Arbre a, const std::int32_t* valeurs) {
  if (SansFils(a)) return ValeurFeuille(l, Valeur(a), valeurs) != 0 ? 1 : 0;
  return Operateur(l, a, valeurs);
}

// A node with children: '.', '+', or '!' for any other symbol. The right operand of '.' and
// '+' is evaluated only when the left one leaves the value open, and its value is then the
// node's: the call ends the function, so it needs no frame of its own.
int Operateur(Liste l, Arbre a, const std::int32_t* valeurs) {
  switch (Valeur(a)) {
    case '.':
      return Operande(l, FilsG(a), valeurs) ? Operande(l, FilsD(a), valeurs) : 0;
    case '+':
      return Operande(l, FilsG(a), valeurs) ? 1 : Operande(l, FilsD(a), valeurs);
    default:
      return Operande(l, FilsD(a), valeurs) ? 0 : 1;
  }
}

}  // namespace

int Evaluer(Liste l, Arbre a, const std::int32_t* valeurs) {
  if (SansFils(a)) return ValeurFeuille(l, Valeur(a), valeurs);
  return Operateur(l, a, valeurs);
}

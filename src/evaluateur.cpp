#include "evaluateur.hpp"

namespace {

// The entry of the variable c: its position in the list, counted from 0.
int ValeurVariable(Liste l, char c, const std::int32_t* valeurs) {
  std::int32_t position = 0;
  for (Element* e = l; e->valeur != c; e = e->suivant) ++position;
  return valeurs[position];
}

int ValeurFeuille(Liste l, char symbole, const std::int32_t* valeurs) {
  if (DonnerNature(symbole) != NATURE_VARIABLE) return symbole == '0' ? 0 : 1;
  return ValeurVariable(l, symbole, valeurs);
}

}  // namespace

int Evaluer(Liste l, Arbre a, const std::int32_t* valeurs) {
  if (Vide(FilsG(a)) && Vide(FilsD(a))) return ValeurFeuille(l, Valeur(a), valeurs);
  switch (Valeur(a)) {
    case '.':
      return Evaluer(l, FilsG(a), valeurs) && Evaluer(l, FilsD(a), valeurs) ? 1 : 0;
    case '+':
      return Evaluer(l, FilsG(a), valeurs) || Evaluer(l, FilsD(a), valeurs) ? 1 : 0;
    default:
      return Evaluer(l, FilsD(a), valeurs) ? 0 : 1;
  }
}

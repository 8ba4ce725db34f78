// The variables of an expression text: a list of heap cells in ascending character code,
// linked both ways. Whoever holds the first cell owns the whole list, and a ListeTenue holds
// one so that it is released however its holder is left.
#pragma once

#include <cstdint>
#include <memory>

struct Element {
  char valeur;
  Element* suivant;
  Element* precedent;
};
using Liste = Element*;  // null is the empty list

int EstPresent(Liste l, char c);

// The accessors take a non-empty list: the variable of its first cell, and the list after it.
char Tete(Liste l);
Liste Queue(Liste l);

// Links a new cell for c, which l does not hold, at its place; returns the first cell
// afterwards, which the caller stores back as its list.
Liste InsererElement(Liste l, char c);

// The number of cells of l, 0 for the empty list. Defined here, in sight of the table's writer:
// out of its sight, mingw's g++ warned that a border's memcpy might overrun, a false alarm.
inline std::int32_t Longueur(Liste l) {
  std::int32_t n = 0;
  for (const Element* e = l; e != nullptr; e = e->suivant) ++n;
  return n;
}

// The list of the distinct variables of a zero-ended text; the caller owns it.
Liste ConstruireListe(const char* texte);
// Releases every cell; accepts the empty list.
void LibererListe(Liste l);

// The owner of a whole list, which LibererListe releases.
struct LibereListe {
  void operator()(Element* l) const { LibererListe(l); }
};
using ListeTenue = std::unique_ptr<Element, LibereListe>;

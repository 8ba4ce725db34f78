#include "liste.hpp"

#include "symboles.hpp"

namespace {

Element* CreerElement(char c) {
  return new Element{c, nullptr, nullptr};
}

// Codes are compared as bytes, so the order is the same whatever the signedness of char.
bool Avant(char a, char b) {
  return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
}

// Links e in front of x, which is not the first cell: four links change.
void InsererDevant(Element* x, Element* e) {
  x->precedent->suivant = e;
  e->precedent = x->precedent;
  e->suivant = x;
  x->precedent = e;
}

// Links e behind x, the last cell.
void InsererDerriere(Element* x, Element* e) {
  x->suivant = e;
  e->precedent = x;
  e->suivant = nullptr;
}

}  // namespace

int EstPresent(Liste l, char c) {
  for (Element* e = l; e != nullptr; e = e->suivant) {
    if (e->valeur == c) return 1;
  }
  return 0;
}

char Tete(Liste l) {
  return l->valeur;
}

Liste Queue(Liste l) {
  return l->suivant;
}

Liste InsererElement(Liste l, char c) {
  Element* nouveau = CreerElement(c);
  if (l == nullptr) return nouveau;
  Element* x = l;
  while (x->suivant != nullptr && Avant(x->valeur, c)) x = x->suivant;
  if (!Avant(c, x->valeur)) {
    InsererDerriere(x, nouveau);
    return l;
  }
  if (x == l) {
    nouveau->suivant = l;
    l->precedent = nouveau;
    return nouveau;
  }
  InsererDevant(x, nouveau);
  return l;
}

// When memory runs out, the cells made so far go back: InsererElement changes nothing before
// its cell is made.
Liste ConstruireListe(const char* texte) {
  ListeTenue l;
  for (const char* p = texte; *p != '\0'; ++p) {
    if (EstPresent(l.get(), *p)) continue;
    if (DonnerNature(*p) != NATURE_VARIABLE) continue;
    const Liste premiere = InsererElement(l.get(), *p);
    static_cast<void>(l.release());
    l.reset(premiere);
  }
  return l.release();
}

void LibererListe(Liste l) {
  while (l != nullptr) {
    Element* suivant = l->suivant;
    delete l;
    l = suivant;
  }
}

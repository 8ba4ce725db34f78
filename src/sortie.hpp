// The program's output, written through a small buffered writer of its own: the bytes gathered
// in a buffer kept in the record and sent out in large writes, the reason of the first write
// that failed, kept by value, and the clearing of the screen that shows them. Hands out Sortie
// and the free functions on it; what lies under it, a descriptor or a test's screen, is given
// as an Ecriture.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

// What one write took: taille bytes, possibly fewer than offered or none; or, when it failed,
// nothing and raison, an errno value.
struct Depot {
  std::size_t taille;
  int raison;
};

// Writes at most taille bytes of octets, once.
using Ecriture = std::function<Depot(const char* octets, std::size_t taille)>;

struct Sortie {
  Ecriture ecriture;
  // Clears the screen that shows the output, once what was held has gone out; empty where no
  // screen does (the diagnostic stream).
  std::function<void(Sortie&)> effacer;
  int raison;          // 0 while every write has gone out; then that of the first that failed
  std::size_t taille;  // bytes held in bloc, none once a write has failed
  std::array<char, 4096> bloc;  // in the record: no allocation, even out of memory
};

Sortie CreerSortie(Ecriture ecriture, std::function<void(Sortie&)> effacer = nullptr);

// Holds the bytes; when they do not fit, what was held goes out first, and a piece larger than
// the buffer then goes out at once, straight from octets. Nothing once a write has failed.
void Ecrire(Sortie& s, const char* octets, std::size_t taille);
// The same for a zero-ended text.
void Ecrire(Sortie& s, const char* texte);

// Sends out what is held, however many writes it takes: an interrupted or partial write is
// taken up again, one that takes nothing fails as EIO. False once any write has failed.
bool Vider(Sortie& s);

// Sends out what is held, then clears the screen, if one shows the output.
void Effacer(Sortie& s);

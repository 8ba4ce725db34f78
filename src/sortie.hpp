// The program's output, written through a small buffered writer of its own: the bytes gathered
// in a buffer and sent out in large writes, the reason of the first write that failed, kept by
// value, and the clearing of the screen that shows them. Hands out Sortie and the free
// functions on it; what lies under it, a descriptor or a test's screen, is given as an
// Ecriture. Bytes that fit in the buffer are held by the inline fast path below; everything
// else is sortie.cpp's.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

// What one write took: taille bytes, possibly fewer than offered or none; or, when it failed,
// nothing and raison, an errno value.
struct Depot {
  std::size_t taille;
  int raison;
};

// Writes at most taille bytes of octets, once.
using Ecriture = std::function<Depot(const char* octets, std::size_t taille)>;

// Neither copied nor moved: tampon points into the record itself, and a copy would send the
// bytes it holds twice.
struct Sortie {
  Sortie(Ecriture ecriture, std::function<void(Sortie&)> effacer);
  Sortie(const Sortie&) = delete;
  Sortie& operator=(const Sortie&) = delete;

  Ecriture ecriture;
  // Clears the screen that shows the output, once what was held has gone out; empty where no
  // screen does (the diagnostic stream).
  std::function<void(Sortie&)> effacer;
  int raison;            // 0 while every write has gone out; then that of the first that failed
  char* tampon;          // the buffer in use: bloc, or grand once a larger one was asked for
  std::size_t taille;    // bytes held in tampon
  std::size_t capacite;  // of tampon; 0 once a write has failed, so that nothing more is held
  std::vector<char> grand;
  std::array<char, 4096> bloc;  // in the record: no allocation, even out of memory
};

Sortie CreerSortie(Ecriture ecriture, std::function<void(Sortie&)> effacer = nullptr);

// Makes the buffer hold at least capacite bytes from now on, what it holds kept; a buffer
// larger than the record's own is on the heap. May throw std::bad_alloc, the buffer unchanged.
void Agrandir(Sortie& s, std::size_t capacite);

// What Ecrire does when the bytes do not fit: what was held goes out first, and a piece larger
// than the buffer then goes out at once, straight from octets. Nothing once a write has failed.
void EcrireSansPlace(Sortie& s, const char* octets, std::size_t taille);

// Holds the bytes, or sends out what they do not fit in.
inline void Ecrire(Sortie& s, const char* octets, std::size_t taille) {
  if (taille > s.capacite - s.taille) return EcrireSansPlace(s, octets, taille);
  std::memcpy(s.tampon + s.taille, octets, taille);
  s.taille += taille;
}

// The same for a zero-ended text.
inline void Ecrire(Sortie& s, const char* texte) {
  Ecrire(s, texte, std::strlen(texte));
}

// The same for a piece of at most N bytes, of which N can be read at octets: copied N at a
// time, a few moves in the place of a call, while N fit. For short pieces of varying length.
template <std::size_t N>
inline void EcrireCourt(Sortie& s, const char* octets, std::size_t taille) {
  if (taille > N || N > s.capacite - s.taille) return Ecrire(s, octets, taille);
  std::memcpy(s.tampon + s.taille, octets, N);
  s.taille += taille;
}

// Sends out what is held, however many writes it takes: an interrupted or partial write is
// taken up again, one that takes nothing fails as EIO. False once any write has failed.
bool Vider(Sortie& s);

// Sends out what is held, then clears the screen, if one shows the output and nothing has
// failed.
void Effacer(Sortie& s);

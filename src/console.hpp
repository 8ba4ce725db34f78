// The console under the dialogue, the one place that knows the platform: clearing the screen
// of a terminal, the bytes of standard input, and an output stream over a descriptor, handed to
// the dialogue as a Sortie.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <iostream>
#include <streambuf>

#include "sortie.hpp"
#include "source.hpp"

// What one write took: taille bytes, possibly fewer than offered or none; or, when it failed,
// nothing and raison, an errno value.
struct Depot {
  std::size_t taille;
  int raison;
};

// Writes at most taille bytes of octets, once.
using Ecriture = std::function<Depot(const char* octets, std::size_t taille)>;

// One system write of the descriptor per call.
Ecriture EcritureStandard(int descripteur);

// The source of the bytes of a descriptor, standard input by default: one system read per
// call, taken up again when a signal interrupts it. The descriptor is neither owned nor closed.
Source EntreeStandard(int descripteur = 0);

// An output stream over a descriptor through a small buffer of its own; a piece larger than the
// buffer goes out straight from the caller's bytes. An interrupted or partial write is taken up
// again; a failed one, or one that takes nothing, leaves the stream bad and Raison telling why.
// Flushed only when asked.
class SortieStandard : public std::ostream {
 public:
  explicit SortieStandard(int descripteur);
  // Over other writes than the descriptor's, which still tells whether a terminal shows them.
  SortieStandard(int descripteur, Ecriture ecriture);
  int Descripteur() const { return tampon_.descripteur; }
  // The errno value of the write that failed, EIO for one that took nothing; 0 while none has.
  int Raison() const { return tampon_.raison; }

 private:
  struct Tampon : std::streambuf {
    Tampon(int d, Ecriture e);
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* octets, std::streamsize taille) override;
    int sync() override;

    int descripteur;
    Ecriture ecriture;
    int raison = 0;
    std::array<char, 4096> bloc{};  // in the object: no allocation, even out of memory
  };

  Tampon tampon_;
};

// Flushes sortie; then, over a terminal or a console, erases the screen and puts the cursor at
// its top-left corner. Over anything else it writes nothing more, so that a transcript sent to
// a pipe or a file stays plain text.
void clrscr(SortieStandard& sortie);

// The output the dialogue is given over sortie: the stream, its clearing, its failure's reason.
Sortie Raccorder(SortieStandard& sortie);

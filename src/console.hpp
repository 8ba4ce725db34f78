// The console under the dialogue, the one place that knows the platform: clearing the screen
// of a terminal, the bytes of standard input, and an output stream over a descriptor.
#pragma once

#include <array>
#include <iostream>
#include <streambuf>

#include "source.hpp"

// When sortie is a SortieStandard over a terminal or a console: erases the screen, puts the
// cursor at its top-left corner and flushes. Does nothing otherwise, so that a transcript sent
// to a pipe or a file stays plain text.
void clrscr(std::ostream& sortie);

// The source of the bytes of a descriptor, standard input by default: one system read per
// call, taken up again when a signal interrupts it. The descriptor is neither owned nor closed.
Source EntreeStandard(int descripteur = 0);

// An output stream over a descriptor through a small buffer of its own; large writes go out
// straight from the caller's bytes. An interrupted or partial write is taken up again; a
// failed one leaves the stream bad and errno telling why. Flushed only when asked.
class SortieStandard : public std::ostream {
 public:
  explicit SortieStandard(int descripteur);
  int Descripteur() const { return tampon_.descripteur; }

 private:
  struct Tampon : std::streambuf {
    explicit Tampon(int d);
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* octets, std::streamsize taille) override;
    int sync() override;

    int descripteur;
    std::array<char, 4096> bloc{};  // in the object: no allocation, even out of memory
  };

  Tampon tampon_;
};

// The dialogue's input: blocks read from a source straight into the reader's own block and
// scanned there for words and white space. Once the source has brought the end of input or a
// failure, the reader keeps it and never asks the source again.
#pragma once

#include <cstddef>
#include <vector>

#include "source.hpp"
#include "symboles.hpp"

struct Lecteur {
  Source source;
  std::vector<char> bloc;  // on the heap: the program runs on a small stack
  std::size_t debut;       // next byte not yet taken
  std::size_t fin;         // end of what the last read brought
  Apport arret;            // OCTETS until the source has ended or failed, then what it brought
};

// A reader with nothing read yet; it owns the source and its block.
Lecteur CreerLecteur(Source source);

// The next byte (0 to 255), or -1 once the input has ended or failed, as l.arret tells.
int PrendreOctet(Lecteur& l);

enum class Mot { TEXTE, ILLISIBLE, FIN, ECHEC };

// Skips white space and takes the word behind it into texte, zero-ended, leaving the white
// space that ends it unread. A word too long for texte or holding a zero byte is read whole
// but ILLISIBLE; FIN or ECHEC when the input ends or fails before a word, ECHEC also when it
// fails inside one.
Mot LireMot(Lecteur& l, char texte[LONGUEUR_MAX + 1]);

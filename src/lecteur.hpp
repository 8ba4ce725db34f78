// The dialogue's input: blocks read from a source straight into the reader's own block and
// scanned there for words and white space. Once the source has brought the end of input or a
// failure, the reader keeps it and never asks the source again.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "analyseur.hpp"

enum class Issue { OCTETS, FIN, ECHEC };

// What one read of a source brought: taille bytes (at least one), the end of input, or a
// failure with its reason, an errno value.
struct Apport {
  Issue issue;
  std::size_t taille;
  int raison;
};

// Reads once, at most taille bytes into octets. Waits only while nothing at all is there, so
// that a person typing is never waited for beyond the line typed.
using Source = std::function<Apport(char* octets, std::size_t taille)>;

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

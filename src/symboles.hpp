// The symbols of the expression language: the class of every byte, and the longest text.
#pragma once

#include <cstddef>

// Longest expression text; every text buffer holds it with its zero byte.
constexpr std::size_t LONGUEUR_MAX = 63;

enum Nature {
  NATURE_VARIABLE = 0,   // 'A' to 'z', the six characters between 'Z' and 'a' included
  NATURE_CONSTANTE = 1,  // '0' and '1'
  NATURE_NON = 2,        // '!'
  NATURE_OPERATEUR = 3,  // '+' and '.'
  NATURE_OUVRANTE = 4,   // '('
  NATURE_FERMANTE = 5,   // ')'
  NATURE_AUTRE = 6,      // every other byte, the zero byte included
};

// The class of a byte, whatever the signedness of char.
Nature DonnerNature(char c);

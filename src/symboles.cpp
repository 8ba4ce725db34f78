/*
 * Classes one byte by its code alone, keeping no state: a range test first, then single symbols.
 */
#include "symboles.hpp"

Nature DonnerNature(char c) {
  const unsigned char octet = static_cast<unsigned char>(c);
  // In ASCII '_' is 95, between 65 and 122, so it counts as a variable.
  if (octet >= 'A' && octet <= 'z') return NATURE_VARIABLE;
  switch (octet) {
    case '0':
    case '1':
      return NATURE_CONSTANTE;
    case '!':
      return NATURE_NON;
    case '+':
    case '.':
      return NATURE_OPERATEUR;
    case '(':
      return NATURE_OUVRANTE;
    case ')':
      return NATURE_FERMANTE;
    default:
      return NATURE_AUTRE;
  }
}

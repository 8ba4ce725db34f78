// The parser: decides whether a text is a fully bracketed expression and builds its tree.
#pragma once

#include "arbre.hpp"
#include "symboles.hpp"

// Builds the tree of a zero-ended text. Stores 1 into *erreur when the text is malformed
// (a text longer than LONGUEUR_MAX included) and never stores anything else. The caller owns
// the tree in both cases; for a malformed text it may be empty or lack operands.
Arbre ConstruireArbre(const char* texte, int* erreur);

// Splits a group, a text of at most LONGUEUR_MAX characters that begins with '(', at its main
// operator: the left operand text into gauche, the operator into *operateur, the right operand text
// into droite. The character after the right operand, the closing position, is copied nowhere.
void Decomposer(const char* texte, char gauche[LONGUEUR_MAX + 1], char* operateur,
                char droite[LONGUEUR_MAX + 1]);

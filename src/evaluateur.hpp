// The value of an expression tree under one assignment of 0 and 1 to its variables.
#pragma once

#include <cstdint>

#include "arbre.hpp"
#include "liste.hpp"

// The value of a, true when not 0: 0 or 1 for every tree but a lone variable leaf, which may
// give its entry as it stands (the table sets every entry to 0 or 1). Entry k of valeurs is
// the value of the variable at position k of l, read as a truth value, any other than 0 true;
// every variable of the tree must be in l. The right operand of '.' and '+' is evaluated only
// when the left one does not decide. Reads only.
int Evaluer(Liste l, Arbre a, const std::int32_t* valeurs);

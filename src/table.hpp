// The framed truth table of an accepted expression, one row per assignment in counting order.
#pragma once

#include <cstdint>
#include "arbre.hpp"
#include "liste.hpp"
#include "sortie.hpp"

// Writes the whole table of the tree a, whose variables are those of l (possibly none), to
// sortie; stops early once sortie has failed. Reads no input and changes neither l nor a.
// Returns the number of value rows worked out: all 2^n, or fewer when the output failed.
std::uint64_t ConstruireTable(Liste l, Arbre a, Sortie& sortie);

// a to the power b, for b >= 0.
std::uint64_t Puissance(std::uint64_t a, std::int32_t b);

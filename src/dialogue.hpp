// The dialogue loop: one expression per cycle, its table or a one-line error, then the
// question whether to go on.
#pragma once

#include "sortie.hpp"
#include "source.hpp"

// Runs cycles on the bytes of entree until an answer other than 'o' or 'O', or the end of
// input where an expression is awaited; returns 0 then, all it wrote sent out. Each cycle
// clears the screen first. Returns 1, after one line on diagnostic, as soon as a read of entree
// or writing to sortie fails, or memory runs out; what was written to sortie before is sent out
// as it was.
int Dialoguer(Source entree, Sortie& sortie, Sortie& diagnostic);

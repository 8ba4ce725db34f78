// The dialogue loop: one expression per cycle, its table or a one-line error, then the
// question whether to go on.
#pragma once

#include <iostream>

// Runs cycles until an answer other than 'o' or 'O', or the end of input where an expression
// is awaited; returns 0 then. Returns 1, after one line on diagnostic, as soon as writing to
// sortie fails or a read of entree does, which a stream tells from its end by being bad (as
// EntreeStandard is). Takes input from entree's buffer in blocks, ahead of what it uses.
int Dialoguer(std::istream& entree = std::cin, std::ostream& sortie = std::cout,
              std::ostream& diagnostic = std::cerr);

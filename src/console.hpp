// The console under the dialogue: clearing the screen of a terminal.
#pragma once

#include <iostream>

// When sortie is the standard output and that is a terminal: erases the screen, puts the
// cursor at its top-left corner and flushes. Writes nothing otherwise, so that a transcript
// sent to a pipe or a file stays plain text.
void clrscr(std::ostream& sortie = std::cout);

// The console under the dialogue, the one place that knows the platform: clearing the screen
// of a terminal or a console, the bytes of standard input, and the program's output over a
// descriptor, handed to the dialogue as a Sortie.
#pragma once

#include "sortie.hpp"
#include "source.hpp"

// What clears a terminal's screen, written through the output in front of what follows it:
// cursor home, then erase display. The web page reads the program's output for it too.
inline constexpr char EFFACEMENT_DU_TERMINAL[] = "\x1b[H\x1b[2J";

// One system write of the descriptor per call.
Ecriture EcritureStandard(int descripteur);

// The source of the bytes of a descriptor, standard input by default: one system read per
// call, taken up again when a signal interrupts it. The descriptor is neither owned nor closed.
Source EntreeStandard(int descripteur = 0);

// The output over a descriptor, flushed only when asked. Its clearing, when the descriptor is a
// terminal or a console, erases the screen and puts the cursor at its top-left corner; over
// anything else it writes nothing, so that a transcript sent to a pipe or a file stays plain
// text.
Sortie SortieStandard(int descripteur);
// The same over other writes than the descriptor's, which still tells whether a terminal shows
// them.
Sortie SortieStandard(int descripteur, Ecriture ecriture);

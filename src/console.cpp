#include "console.hpp"

#include <unistd.h>

void clrscr(std::ostream& sortie) {
  if (&sortie != &std::cout || isatty(STDOUT_FILENO) != 1) return;
  sortie << "\x1b[H\x1b[2J";  // cursor home, erase display
  sortie.flush();
}

// The output as the console hands it out and the dialogue writes to it: a stream, and beside it
// the two effects a stream cannot carry, the clearing of its screen and why a write failed.
#pragma once

#include <functional>
#include <ostream>

struct Sortie {
  std::ostream& flux;
  // Sends out what flux holds, then clears the screen that shows it, if there is one.
  std::function<void()> effacer;
  // Once flux has gone bad: why the write failed, an errno value.
  std::function<int()> raison;
};

// The console under the dialogue, the one place that knows the platform: clearing the screen
// of a terminal, and standard input read straight from its descriptor.
#pragma once

#include <iostream>
#include <streambuf>
#include <vector>

// When sortie is the standard output and that is a terminal or a console: erases the screen,
// puts the cursor at its top-left corner and flushes. Does nothing otherwise, so that a transcript
// sent to a pipe or a file stays plain text.
void clrscr(std::ostream& sortie = std::cout);

// An input stream over a descriptor (standard input by default), read in large blocks. A read
// that fails ends the input like its end does, but leaves the stream bad, with errno telling
// why; an interrupted read is retried. The descriptor is neither owned nor closed.
class EntreeStandard : public std::istream {
 public:
  explicit EntreeStandard(int descripteur = 0);

 private:
  class Tampon : public std::streambuf {
   public:
    Tampon(int descripteur, std::ios& flux);

   protected:
    int_type underflow() override;

   private:
    int descripteur_;
    std::ios& flux_;  // marked bad at the first failed read
    bool echec_ = false;
    std::vector<char> octets_;  // on the heap: the program runs on a small stack
  };

  Tampon tampon_;
};

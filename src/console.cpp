#include "console.hpp"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

// Fills the whole screen buffer with blanks in its current colours and puts the cursor at its
// top-left corner; nothing when standard output is not a console.
void Effacer(std::ostream&) {
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO ecran;
  if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &ecran)) return;
  const DWORD cases = static_cast<DWORD>(ecran.dwSize.X) * static_cast<DWORD>(ecran.dwSize.Y);
  const COORD coin = {0, 0};
  DWORD ecrites = 0;
  FillConsoleOutputCharacterA(console, ' ', cases, coin, &ecrites);
  FillConsoleOutputAttribute(console, ecran.wAttributes, cases, coin, &ecrites);
  SetConsoleCursorPosition(console, coin);
}

// In text mode, as Windows programs read: CR LF comes as one line end.
long LireDescripteur(int descripteur, char* octets, std::size_t taille) {
  return _read(descripteur, octets, static_cast<unsigned>(taille));
}

#else

// Cursor home, erase display; nothing when standard output is not a terminal.
void Effacer(std::ostream& sortie) {
  if (isatty(STDOUT_FILENO) != 1) return;
  sortie << "\x1b[H\x1b[2J";
  sortie.flush();
}

long LireDescripteur(int descripteur, char* octets, std::size_t taille) {
  return static_cast<long>(::read(descripteur, octets, taille));
}

#endif

constexpr std::size_t BLOC_LECTURE = 1 << 16;

// Bytes read, 0 at the end of input, -1 with errno set when the read failed.
long Lire(int descripteur, char* octets, std::size_t taille) {
  long lus;
  do {
    lus = LireDescripteur(descripteur, octets, taille);
  } while (lus < 0 && errno == EINTR);
  return lus;
}

}  // namespace

void clrscr(std::ostream& sortie) {
  if (&sortie != &std::cout) return;
  sortie.flush();  // what is already written stays above what the clearing leaves
  Effacer(sortie);
}

EntreeStandard::Tampon::Tampon(int descripteur, std::ios& flux)
    : descripteur_(descripteur), flux_(flux), octets_(BLOC_LECTURE) {}

EntreeStandard::Tampon::int_type EntreeStandard::Tampon::underflow() {
  if (echec_) return traits_type::eof();
  const long lus = Lire(descripteur_, octets_.data(), octets_.size());
  if (lus <= 0) {
    if (lus < 0) {
      const int raison = errno;
      echec_ = true;
      flux_.setstate(std::ios::badbit);
      errno = raison;
    }
    return traits_type::eof();
  }
  setg(octets_.data(), octets_.data(), octets_.data() + lus);
  return traits_type::to_int_type(*gptr());
}

EntreeStandard::EntreeStandard(int descripteur)
    : std::istream(nullptr), tampon_(descripteur, *this) {
  rdbuf(&tampon_);
}

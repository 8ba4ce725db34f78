#include "console.hpp"

#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <algorithm>
#include <climits>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

// Fills the whole screen buffer with blanks in its current colours and puts the cursor at its
// top-left corner; nothing when the descriptor is not a console. A console is cleared beside
// the output, not through it: what the output held has gone out before (Effacer).
void clrscr(Sortie&, int descripteur) {
  const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(descripteur));
  CONSOLE_SCREEN_BUFFER_INFO ecran;
  if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &ecran)) return;
  const DWORD cases = static_cast<DWORD>(ecran.dwSize.X) * static_cast<DWORD>(ecran.dwSize.Y);
  const COORD coin = {0, 0};
  DWORD ecrites = 0;
  FillConsoleOutputCharacterA(console, ' ', cases, coin, &ecrites);
  FillConsoleOutputAttribute(console, ecran.wAttributes, cases, coin, &ecrites);
  SetConsoleCursorPosition(console, coin);
}

// In text mode, as Windows programs read and write: CR LF comes as one line end, and every
// line end written goes out as CR LF.
long LireDescripteur(int descripteur, char* octets, std::size_t taille) {
  return _read(descripteur, octets, static_cast<unsigned>(taille));
}

long EcrireDescripteur(int descripteur, const char* octets, std::size_t taille) {
  return _write(descripteur, octets, static_cast<unsigned>(taille));
}

#elif defined(__EMSCRIPTEN__)

// In a web page, the host (the page, or the runner under node) owns the descriptors: it hands
// the bytes of standard input over when they come, without blocking the page, and takes every
// write as it comes. Its failures come back as one of these names, which errno then gives; the
// runner under node hands them in the same order (web/executer.js, checked by a test).
const int ERREURS_HOTE[] = {EIO, EISDIR, EBADF, EAGAIN, EINVAL, ENOSPC, EPIPE, EFBIG};

// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off
EM_ASYNC_JS(int, LireHote, (int descripteur, char* octets, int taille), {
  const recus = await Module.evalboolLire(descripteur, taille);
  if (typeof recus === 'number') return recus;
  HEAPU8.set(recus, octets);
  return recus.length;
});

EM_JS(int, EcrireHote, (int descripteur, const char* octets, int taille), {
  return Module.evalboolEcrire(descripteur, HEAPU8.slice(octets, octets + taille));
});

EM_JS(int, EstUnTerminal, (int descripteur), {
  return Module.evalboolTerminal(descripteur) ? 1 : 0;
});
// clang-format on

// Bytes, 0 at the end, or -1 with errno set from the host's failure -1 - k.
long Traduire(int resultat) {
  if (resultat >= 0) return resultat;
  const int k = -1 - resultat;
  const int n = static_cast<int>(sizeof ERREURS_HOTE / sizeof ERREURS_HOTE[0]);
  errno = k < n ? ERREURS_HOTE[k] : EIO;
  return -1;
}

// The host takes sizes as int.
int Borne(std::size_t taille) {
  return static_cast<int>(std::min<std::size_t>(taille, INT_MAX));
}

long LireDescripteur(int descripteur, char* octets, std::size_t taille) {
  return Traduire(LireHote(descripteur, octets, Borne(taille)));
}

long EcrireDescripteur(int descripteur, const char* octets, std::size_t taille) {
  return Traduire(EcrireHote(descripteur, octets, Borne(taille)));
}

// The terminal of the page understands the same sequence as a terminal does.
bool EstTerminal(int descripteur) {
  return EstUnTerminal(descripteur) == 1;
}

#else

bool EstTerminal(int descripteur) {
  return isatty(descripteur) == 1;
}

long LireDescripteur(int descripteur, char* octets, std::size_t taille) {
  return static_cast<long>(::read(descripteur, octets, taille));
}

long EcrireDescripteur(int descripteur, const char* octets, std::size_t taille) {
  return static_cast<long>(::write(descripteur, octets, taille));
}

#endif

#ifndef _WIN32
// The sequence goes out with the banner behind it; nothing when the descriptor is not a
// terminal.
void clrscr(Sortie& sortie, int descripteur) {
  if (EstTerminal(descripteur)) Ecrire(sortie, EFFACEMENT_DU_TERMINAL);
}
#endif

Apport Lire(int descripteur, char* octets, std::size_t taille) {
  long lus;
  do {
    lus = LireDescripteur(descripteur, octets, taille);
  } while (lus < 0 && errno == EINTR);
  if (lus > 0) return {Issue::OCTETS, static_cast<std::size_t>(lus), 0};
  if (lus == 0) return {Issue::FIN, 0, 0};
  return {Issue::ECHEC, 0, errno};
}

// The source of standard input, named so that the web build can name the read's way whatever
// the library that calls it through a Source.
struct LectureDeLaConsole {
  int descripteur;
  Apport operator()(char* octets, std::size_t taille) const {
    return Lire(descripteur, octets, taille);
  }
};

}  // namespace

Ecriture EcritureStandard(int descripteur) {
  return [descripteur](const char* octets, std::size_t taille) -> Depot {
    const long ecrits = EcrireDescripteur(descripteur, octets, taille);
    if (ecrits < 0) return {0, errno};
    return {static_cast<std::size_t>(ecrits), 0};
  };
}

Source EntreeStandard(int descripteur) {
  return LectureDeLaConsole{descripteur};
}

Sortie SortieStandard(int descripteur) {
  return SortieStandard(descripteur, EcritureStandard(descripteur));
}

Sortie SortieStandard(int descripteur, Ecriture ecriture) {
  return CreerSortie(std::move(ecriture),
                     [descripteur](Sortie& sortie) { clrscr(sortie, descripteur); });
}

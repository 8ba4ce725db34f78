#include "lecteur.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Large enough that a long run of input costs few reads, small enough that what a read brings
// is still in the processor's cache when it is scanned.
constexpr std::size_t BLOC = 1 << 16;

bool EstBlanc(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// False once the input has ended or failed; the source is then never asked again, since a
// terminal does not repeat its end as a pipe or a file does.
bool Remplir(Lecteur& l) {
  if (l.debut < l.fin) return true;
  if (l.arret.issue != Issue::OCTETS) return false;
  const Apport apport = l.source(l.bloc.data(), l.bloc.size());
  if (apport.issue != Issue::OCTETS) {
    l.arret = apport;
    return false;
  }
  l.debut = 0;
  l.fin = apport.taille;
  return true;
}

std::uint64_t Huit(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

// The high bit of each of eight bytes below 0x21, and possibly of bytes above one that is:
// zero exactly when none of the eight is below 0x21.
std::uint64_t SousLe21(std::uint64_t x) {
  constexpr std::uint64_t UN = 0x0101010101010101, HAUT = 0x8080808080808080;
  return (x - 0x21 * UN) & ~x & HAUT;
}

// Past the bytes from i on whose groups of eight temoin maps to zero: 32 bytes at a time, then
// eight, since a word or a run of blanks may be very long. Stops at the group that may hold
// the byte sought, or fewer than eight bytes before fin.
template <typename Temoin>
std::size_t Passer(const char* p, std::size_t i, std::size_t fin, Temoin temoin) {
  while (fin - i >= 32 && (temoin(Huit(p + i)) | temoin(Huit(p + i + 8)) |
                           temoin(Huit(p + i + 16)) | temoin(Huit(p + i + 24))) == 0) {
    i += 32;
  }
  while (fin - i >= 8 && temoin(Huit(p + i)) == 0) i += 8;
  return i;
}

// White space is ' ' and '\t' to '\r', all below 0x21, so groups with none below 0x21 are
// passed; a group that SousLe21 only suspects is looked at byte by byte.
std::size_t PremierBlanc(const char* p, std::size_t i, std::size_t fin) {
  const auto suspect = [](std::uint64_t x) { return SousLe21(x); };
  for (i = Passer(p, i, fin, suspect); i < fin; i = Passer(p, i, fin, suspect)) {
    const std::size_t bout = std::min(fin, i + 8);
    for (; i < bout; ++i) {
      if (EstBlanc(static_cast<unsigned char>(p[i]))) return i;
    }
  }
  return fin;
}

// The blank, ' ', by groups; any other white space one byte at a time.
std::size_t PremierNonBlanc(const char* p, std::size_t i, std::size_t fin) {
  i = Passer(p, i, fin, [](std::uint64_t x) { return x ^ 0x2020202020202020; });
  while (i < fin && EstBlanc(static_cast<unsigned char>(p[i]))) ++i;
  return i;
}

// True when input is left behind the white space.
bool SauterBlancs(Lecteur& l) {
  while (Remplir(l)) {
    l.debut = PremierNonBlanc(l.bloc.data(), l.debut, l.fin);
    if (l.debut < l.fin) return true;
  }
  return false;
}

// Appends a piece of the word to the text while it fits; false once the word is too long
// for the buffer or holds a zero byte.
bool GarderDansLeMot(char texte[LONGUEUR_MAX + 1], std::size_t& longueur, const char* piece,
                     std::size_t taille) {
  if (std::memchr(piece, '\0', taille) != nullptr || taille > LONGUEUR_MAX - longueur) {
    return false;
  }
  std::memcpy(texte + longueur, piece, taille);
  longueur += taille;
  return true;
}

}  // namespace

Lecteur CreerLecteur(Source source) {
  return {std::move(source), std::vector<char>(BLOC), 0, 0, {Issue::OCTETS, 0, 0}};
}

int PrendreOctet(Lecteur& l) {
  if (!Remplir(l)) return -1;
  return static_cast<unsigned char>(l.bloc[l.debut++]);
}

Mot LireMot(Lecteur& l, char texte[LONGUEUR_MAX + 1]) {
  texte[0] = '\0';
  if (!SauterBlancs(l)) return l.arret.issue == Issue::ECHEC ? Mot::ECHEC : Mot::FIN;
  std::size_t longueur = 0;
  bool lisible = true;
  while (Remplir(l)) {
    const std::size_t bout = PremierBlanc(l.bloc.data(), l.debut, l.fin);
    lisible = lisible && GarderDansLeMot(texte, longueur, l.bloc.data() + l.debut, bout - l.debut);
    l.debut = bout;
    if (bout < l.fin) break;
  }
  texte[longueur] = '\0';
  if (l.arret.issue == Issue::ECHEC) return Mot::ECHEC;
  return lisible ? Mot::TEXTE : Mot::ILLISIBLE;
}

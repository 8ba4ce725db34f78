#include "table.hpp"

#include <cstddef>
#include <cstring>

#include "evaluateur.hpp"

namespace {

// More entries than an accepted text can have variables.
constexpr std::int32_t CAPACITE = 64;
// Longest line: a bar, two characters per entry, "  v |" and the line end.
constexpr std::size_t LIGNE_MAX = 2 * CAPACITE + 7;

// The writer's buffer, large enough that the rows go out in large writes whatever their
// number, and on the heap, so that the program runs on a small stack.
constexpr std::size_t TAMPON_DE_LA_TABLE = 1 << 16;

// " " then 2n + 4 hyphens.
void EcrireBordure(Sortie& sortie, std::int32_t n) {
  char ligne[LIGNE_MAX];
  const std::size_t tirets = 2 * static_cast<std::size_t>(n) + 4;
  ligne[0] = ' ';
  std::memset(ligne + 1, '-', tirets);
  ligne[tirets + 1] = '\n';
  Ecrire(sortie, ligne, tirets + 2);
}

// "|", " c" per variable, four blanks, "|".
void EcrireLettres(Sortie& sortie, Liste l) {
  char ligne[LIGNE_MAX];
  std::size_t i = 0;
  ligne[i++] = '|';
  for (Liste e = l; e != nullptr; e = Queue(e)) {
    ligne[i++] = ' ';
    ligne[i++] = Tete(e);
  }
  std::memcpy(ligne + i, "    |\n", 6);
  Ecrire(sortie, ligne, i + 6);
}

// "|", 2n + 4 blanks, "|".
void EcrireEspaceur(Sortie& sortie, std::int32_t n) {
  char ligne[LIGNE_MAX];
  const std::size_t blancs = 2 * static_cast<std::size_t>(n) + 4;
  ligne[0] = '|';
  std::memset(ligne + 1, ' ', blancs);
  std::memcpy(ligne + blancs + 1, "|\n", 2);
  Ecrire(sortie, ligne, blancs + 3);
}

// A value row, "|", " d" per entry, "  v |\n", kept from one row to the next: only the digits
// that change are written again, and the row goes out as one copy.
struct Rangee {
  std::int32_t n;
  char texte[LIGNE_MAX];
};

void PreparerRangee(Rangee& r, std::int32_t n) {
  r.n = n;
  r.texte[0] = '|';
  for (std::int32_t k = 0; k < n; ++k) std::memcpy(r.texte + 1 + 2 * k, " 0", 2);
  std::memcpy(r.texte + 1 + 2 * n, "  0 |\n", 6);
}

void Chiffre(Rangee& r, std::int32_t k, std::int32_t valeur) {
  r.texte[2 + 2 * k] = static_cast<char>('0' + valeur);
}

// Rows of up to twenty variables, every table of an accepted text, are copied as one block of
// constant size, a few moves instead of a call; the bytes past the row are overwritten by the
// next one or never sent.
constexpr std::size_t COPIE_FIXE = 48;
// The block is read from the row's own text, so it must lie within it, whatever the row's
// length.
static_assert(COPIE_FIXE <= LIGNE_MAX, "the fixed copy reads past the row's text");

void EcrireRangee(Sortie& sortie, Rangee& r, int valeur) {
  r.texte[2 * r.n + 3] = static_cast<char>('0' + valeur);
  EcrireCourt<COPIE_FIXE>(sortie, r.texte, 2 * static_cast<std::size_t>(r.n) + 7);
}

// Adds 1 to the number that the entries spell, the first entry most significant, and
// rewrites the digit of each entry that changes, and of no other.
void Incrementer(std::int32_t* valeurs, Rangee& r) {
  std::int32_t k = r.n - 1;
  valeurs[k] += 1;
  while (valeurs[k] == 2) {
    valeurs[k] = 0;
    Chiffre(r, k, 0);
    --k;
    valeurs[k] += 1;
  }
  Chiffre(r, k, valeurs[k]);
}

std::uint64_t EcrireRangees(Sortie& sortie, Liste l, Arbre a, std::int32_t n) {
  std::int32_t valeurs[CAPACITE] = {};
  Rangee r{};
  PreparerRangee(r, n);
  EcrireRangee(sortie, r, Evaluer(l, a, valeurs));
  const std::uint64_t lignes = Puissance(2, n);
  std::uint64_t i = 1;
  for (; i < lignes && sortie.raison == 0; ++i) {
    Incrementer(valeurs, r);
    EcrireRangee(sortie, r, Evaluer(l, a, valeurs));
  }
  return i;
}

}  // namespace

std::uint64_t ConstruireTable(Liste l, Arbre a, Sortie& sortie) {
  Agrandir(sortie, TAMPON_DE_LA_TABLE);
  const std::int32_t n = Longueur(l);
  EcrireBordure(sortie, n);
  EcrireLettres(sortie, l);
  EcrireEspaceur(sortie, n);
  const std::uint64_t rangees = EcrireRangees(sortie, l, a, n);
  EcrireBordure(sortie, n);
  return rangees;
}

std::uint64_t Puissance(std::uint64_t a, std::int32_t b) {
  if (b == 0) return 1;
  return a * Puissance(a, b - 1);
}

#include "table.hpp"

#include <cstddef>
#include <cstring>

#include "evaluateur.hpp"

namespace {

// More entries than an accepted text can have variables.
constexpr std::int32_t CAPACITE = 64;
// Longest line: a bar, two characters per entry, "  v |" and the line end.
constexpr std::size_t LIGNE_MAX = 2 * CAPACITE + 7;

// The table goes out in large writes through this buffer, whatever the number of rows.
struct Tampon {
  std::ostream& sortie;
  std::size_t taille;
  char octets[1 << 16];
};

void Vider(Tampon& t) {
  t.sortie.write(t.octets, static_cast<std::streamsize>(t.taille));
  t.taille = 0;
}

void Ajouter(Tampon& t, const char* texte, std::size_t longueur) {
  if (sizeof t.octets - t.taille < longueur) Vider(t);
  std::memcpy(t.octets + t.taille, texte, longueur);
  t.taille += longueur;
}

std::int32_t Compter(Liste l) {
  std::int32_t n = 0;
  for (Element* e = l; e != nullptr; e = e->suivant) ++n;
  return n;
}

// " " then 2n + 4 hyphens.
void EcrireBordure(Tampon& t, std::int32_t n) {
  char ligne[LIGNE_MAX];
  const std::size_t tirets = 2 * static_cast<std::size_t>(n) + 4;
  ligne[0] = ' ';
  std::memset(ligne + 1, '-', tirets);
  ligne[tirets + 1] = '\n';
  Ajouter(t, ligne, tirets + 2);
}

// "|", " c" per variable, four blanks, "|".
void EcrireLettres(Tampon& t, Liste l) {
  char ligne[LIGNE_MAX];
  std::size_t i = 0;
  ligne[i++] = '|';
  for (Element* e = l; e != nullptr; e = e->suivant) {
    ligne[i++] = ' ';
    ligne[i++] = e->valeur;
  }
  std::memcpy(ligne + i, "    |\n", 6);
  Ajouter(t, ligne, i + 6);
}

// "|", 2n + 4 blanks, "|".
void EcrireEspaceur(Tampon& t, std::int32_t n) {
  char ligne[LIGNE_MAX];
  const std::size_t blancs = 2 * static_cast<std::size_t>(n) + 4;
  ligne[0] = '|';
  std::memset(ligne + 1, ' ', blancs);
  std::memcpy(ligne + blancs + 1, "|\n", 2);
  Ajouter(t, ligne, blancs + 3);
}

// A value row, "|", " d" per entry, "  v |": laid out once, then only its digits change.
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

// Rewrites the digits of the entries from position debut on, then the value.
void EcrireRangee(Tampon& t, Rangee& r, const std::int32_t* valeurs, std::int32_t debut,
                  int valeur) {
  for (std::int32_t k = debut; k < r.n; ++k)
    r.texte[2 + 2 * k] = static_cast<char>('0' + valeurs[k]);
  r.texte[2 * r.n + 3] = static_cast<char>('0' + valeur);
  Ajouter(t, r.texte, 2 * static_cast<std::size_t>(r.n) + 7);
}

// Adds 1 to the number that the entries spell, the first entry most significant; returns the
// position of the highest entry that changed.
std::int32_t Incrementer(std::int32_t* valeurs, std::int32_t n) {
  std::int32_t k = n - 1;
  valeurs[k] += 1;
  while (valeurs[k] == 2) {
    valeurs[k] = 0;
    --k;
    valeurs[k] += 1;
  }
  return k;
}

void EcrireRangees(Tampon& t, Liste l, Arbre a, std::int32_t n) {
  std::int32_t valeurs[CAPACITE] = {};
  Rangee r;
  PreparerRangee(r, n);
  EcrireRangee(t, r, valeurs, 0, Evaluer(l, a, valeurs));
  const std::uint64_t lignes = Puissance(2, n);
  for (std::uint64_t i = 1; i < lignes && t.sortie; ++i) {
    const std::int32_t debut = Incrementer(valeurs, n);
    EcrireRangee(t, r, valeurs, debut, Evaluer(l, a, valeurs));
  }
}

}  // namespace

void ConstruireTable(Liste l, Arbre a, std::ostream& sortie) {
  Tampon t{sortie, 0, {}};
  const std::int32_t n = Compter(l);
  EcrireBordure(t, n);
  EcrireLettres(t, l);
  EcrireEspaceur(t, n);
  EcrireRangees(t, l, a, n);
  EcrireBordure(t, n);
  Vider(t);
}

std::uint64_t Puissance(std::uint64_t a, std::int32_t b) {
  if (b == 0) return 1;
  return a * Puissance(a, b - 1);
}

#include "table.hpp"

#include <cstddef>
#include <cstring>
#include <vector>

#include "evaluateur.hpp"

namespace {

// More entries than an accepted text can have variables.
constexpr std::int32_t CAPACITE = 64;
// Longest line: a bar, two characters per entry, "  v |" and the line end.
constexpr std::size_t LIGNE_MAX = 2 * CAPACITE + 7;

// The table goes out in large writes through this buffer, whatever the number of rows. It is
// on the heap, so that the program runs on a small stack.
struct Tampon {
  std::ostream& sortie;
  bool bon;  // false once a write to sortie has failed
  std::size_t taille;
  std::vector<char> octets;
};

void Vider(Tampon& t) {
  t.sortie.write(t.octets.data(), static_cast<std::streamsize>(t.taille));
  t.bon = static_cast<bool>(t.sortie);
  t.taille = 0;
}

void Ajouter(Tampon& t, const char* texte, std::size_t longueur) {
  if (t.octets.size() - t.taille < longueur) Vider(t);
  std::memcpy(t.octets.data() + t.taille, texte, longueur);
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

// A value row, "|", " d" per entry, "  v |\n", is composed straight in the output buffer from
// constant parts only: a wide read of bytes just written one by one waits until they are
// stored (a store-forwarding stall). Since the entries spell the row's number in base 2, the
// digits of each group of eight entries are the pattern of eight bits of that number, taken
// from a table made once per table.
constexpr std::int32_t GROUPE = 8;

// The first group holds the first n mod 8 entries, or eight; every other group eight. A table
// without variables copies a first group of no width, which the end of the row overwrites.
struct Rangee {
  std::int32_t decalage;  // shift of the row number that brings the first group's bits down
  std::size_t debut;      // where the first group's digits start in their pattern
  std::size_t largeur;    // and how many characters they take
  std::size_t taille;     // of the whole row
  // " d d d d d d d d" for each value of eight bits, then padding, so that a whole pattern's
  // width can be read from any starting point in a pattern.
  char motifs[(1 << GROUPE) * 2 * GROUPE + 2 * GROUPE];
};

void PreparerRangee(Rangee& r, std::int32_t n) {
  std::memset(r.motifs, ' ', sizeof r.motifs);
  for (std::int32_t m = 0; m < (1 << GROUPE); ++m) {
    for (std::int32_t k = 0; k < GROUPE; ++k) {
      r.motifs[2 * GROUPE * m + 2 * k + 1] = static_cast<char>('0' + ((m >> (GROUPE - 1 - k)) & 1));
    }
  }
  const std::int32_t premier = n == 0 ? 0 : (n - 1) % GROUPE + 1;
  r.decalage = n - premier;
  r.debut = 2 * static_cast<std::size_t>(GROUPE - premier);
  r.largeur = 2 * static_cast<std::size_t>(premier);
  r.taille = 2 * static_cast<std::size_t>(n) + 7;
}

constexpr char FIN[8] = "  0 |\n";
constexpr std::uint64_t BITS_DU_GROUPE = (1u << GROUPE) - 1;

// Row number numero. Every piece is copied as a block of constant size, a few moves rather
// than a call; the bytes past a piece are overwritten by the next one or never sent.
inline void EcrireRangee(Tampon& t, const Rangee& r, std::uint64_t numero, int valeur) {
  if (t.octets.size() - t.taille < r.taille + 2 * GROUPE) Vider(t);
  char* q = t.octets.data() + t.taille;
  const char* motifs = r.motifs;
  *q++ = '|';
  std::memcpy(q, motifs + 2 * GROUPE * ((numero >> r.decalage) & BITS_DU_GROUPE) + r.debut,
              2 * GROUPE);
  q += r.largeur;
  for (std::int32_t decalage = r.decalage - GROUPE; decalage >= 0; decalage -= GROUPE) {
    std::memcpy(q, motifs + 2 * GROUPE * ((numero >> decalage) & BITS_DU_GROUPE), 2 * GROUPE);
    q += 2 * GROUPE;
  }
  std::memcpy(q, FIN, sizeof FIN);
  q[2] = static_cast<char>('0' + valeur);
  t.taille += r.taille;
}

// Adds 1 to the number that the entries spell, the first entry most significant.
void Incrementer(std::int32_t* valeurs, std::int32_t n) {
  std::int32_t k = n - 1;
  valeurs[k] += 1;
  while (valeurs[k] == 2) {
    valeurs[k] = 0;
    --k;
    valeurs[k] += 1;
  }
}

void EcrireRangees(Tampon& t, Liste l, Arbre a, std::int32_t n) {
  std::int32_t valeurs[CAPACITE] = {};
  Rangee r{};
  PreparerRangee(r, n);
  EcrireRangee(t, r, 0, Evaluer(l, a, valeurs));
  const std::uint64_t lignes = Puissance(2, n);
  for (std::uint64_t i = 1; i < lignes && t.bon; ++i) {
    Incrementer(valeurs, n);
    EcrireRangee(t, r, i, Evaluer(l, a, valeurs));
  }
}

}  // namespace

void ConstruireTable(Liste l, Arbre a, std::ostream& sortie) {
  Tampon t{sortie, true, 0, std::vector<char>(1 << 16)};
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

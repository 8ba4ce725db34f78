// The reference the buffered table is measured against: the same table, every piece written
// with its own formatted print, in the order of the pieces of the layout.
//
// Linked into evalbool_pieces ahead of the library, these definitions stand in for the
// library's own table module, whose object the linker then never pulls in.
#include <cstdio>

#include "evaluateur.hpp"
#include "table.hpp"

namespace {

void Tirets(std::int32_t largeur) {
  for (std::int32_t i = 0; i < largeur; ++i) std::printf("-");
}

void Rangee(Liste l, Arbre a, const std::int32_t* valeurs, std::int32_t n, bool premiere) {
  if (!premiere) std::printf("|");
  for (std::int32_t k = 0; k < n; ++k) std::printf(" %d", valeurs[k]);
  std::printf("  %d |", Evaluer(l, a, valeurs));
  std::printf("\n");
}

}  // namespace

std::uint64_t ConstruireTable(Liste l, Arbre a, Sortie& sortie) {
  Vider(sortie);  // what the dialogue wrote goes out before the pieces
  const std::int32_t n = Longueur(l);
  const std::int32_t largeur = 2 * n + 4;
  std::printf(" ");
  Tirets(largeur);
  std::printf("\n|");
  for (Liste e = l; e != nullptr; e = Queue(e)) std::printf(" %c", Tete(e));
  std::printf("    |\n|");
  for (std::int32_t i = 0; i < largeur; ++i) std::printf(" ");
  std::printf("|\n|");
  std::int32_t valeurs[64] = {};
  Rangee(l, a, valeurs, n, true);
  for (std::uint64_t r = 1; r < Puissance(2, n); ++r) {
    std::int32_t k = n - 1;
    for (valeurs[k] += 1; valeurs[k] == 2; valeurs[--k] += 1) valeurs[k] = 0;
    Rangee(l, a, valeurs, n, false);
  }
  std::printf(" ");
  Tirets(largeur);
  std::printf("\n");
  std::fflush(stdout);  // the pieces go out before what the dialogue writes next
  return Puissance(2, n);
}

std::uint64_t Puissance(std::uint64_t a, std::int32_t b) {
  return b == 0 ? 1 : a * Puissance(a, b - 1);
}

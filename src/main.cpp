/*
 * Runs the dialogue on the standard streams and returns its status as the exit code.
 */
#include "console.hpp"
#include "dialogue.hpp"

int main() {
  Sortie sortie = SortieStandard(1);
  Sortie diagnostic = CreerSortie(EcritureStandard(2));  // never cleared
  return Dialoguer(EntreeStandard(), sortie, diagnostic);
}

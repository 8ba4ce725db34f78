#include "console.hpp"
#include "dialogue.hpp"

int main() {
  SortieStandard sortie(1);
  SortieStandard diagnostic(2);
  return Dialoguer(EntreeStandard(), Raccorder(sortie), diagnostic);
}

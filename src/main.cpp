#include "console.hpp"
#include "dialogue.hpp"

int main() {
  EntreeStandard entree;
  return Dialoguer(entree);
}

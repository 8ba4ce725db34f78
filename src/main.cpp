#include "dialogue.hpp"

int main() {
  return Dialoguer();
}

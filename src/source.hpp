// A source of bytes, as the console hands out standard input and the reader takes it: what one
// read brought, and the read itself.
#pragma once

#include <cstddef>
#include <functional>

enum class Issue { OCTETS, FIN, ECHEC };

// What one read of a source brought: taille bytes (at least one), the end of input, or a
// failure with its reason, an errno value.
struct Apport {
  Issue issue;
  std::size_t taille;
  int raison;
};

// Reads once, at most taille bytes into octets. Waits only while nothing at all is there, so
// that a person typing is never waited for beyond the line typed.
using Source = std::function<Apport(char* octets, std::size_t taille)>;

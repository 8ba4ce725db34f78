#include "sortie.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Every byte, however many writes it takes: 0, or the reason of the write that failed. A write
// that takes nothing would be asked again forever; it fails as EIO.
int ToutEcrire(const Ecriture& ecriture, const char* octets, std::size_t taille) {
  while (taille > 0) {
    const Depot depot = ecriture(octets, taille);
    if (depot.raison == EINTR) continue;
    if (depot.raison != 0) return depot.raison;
    if (depot.taille == 0) return EIO;
    octets += depot.taille;
    taille -= depot.taille;
  }
  return 0;
}

void Garder(Sortie& s, const char* octets, std::size_t taille) {
  std::memcpy(s.bloc.data() + s.taille, octets, taille);
  s.taille += taille;
}

}  // namespace

Sortie CreerSortie(Ecriture ecriture, std::function<void(Sortie&)> effacer) {
  return {std::move(ecriture), std::move(effacer), 0, 0, {}};
}

// Once a write has failed, nothing is held any more: what was lost is said with the first
// failure's reason, which a later write that would succeed must not take back.
void Ecrire(Sortie& s, const char* octets, std::size_t taille) {
  if (s.raison != 0) return;
  if (taille <= s.bloc.size() - s.taille) return Garder(s, octets, taille);
  if (!Vider(s)) return;
  if (taille <= s.bloc.size()) return Garder(s, octets, taille);
  s.raison = ToutEcrire(s.ecriture, octets, taille);
}

void Ecrire(Sortie& s, const char* texte) {
  Ecrire(s, texte, std::strlen(texte));
}

bool Vider(Sortie& s) {
  if (s.taille > 0) s.raison = ToutEcrire(s.ecriture, s.bloc.data(), s.taille);
  s.taille = 0;
  return s.raison == 0;
}

void Effacer(Sortie& s) {
  Vider(s);
  if (s.effacer) s.effacer(s);
}

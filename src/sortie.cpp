#include "sortie.hpp"

#include <cerrno>
#include <utility>

namespace {

// Every byte, however many writes it takes: 0, or the reason of the write that failed. A write
// that takes nothing would be asked again forever; it fails as EIO. A non-blocking descriptor
// that is not ready (EAGAIN) fails as it does for reading: asking again would only spin.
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

// Once a write has failed, nothing is held any more: what was lost is said with the first
// failure's reason, which a later write that would succeed must not take back.
void Echouer(Sortie& s, int raison) {
  s.raison = raison;
  s.taille = 0;
  s.capacite = 0;
}

void GarderDansLeTampon(Sortie& s, const char* octets, std::size_t taille) {
  std::memcpy(s.tampon + s.taille, octets, taille);
  s.taille += taille;
}

}  // namespace

Sortie::Sortie(Ecriture e, std::function<void(Sortie&)> f)
    : ecriture(std::move(e)),
      effacer(std::move(f)),
      raison(0),
      tampon(nullptr),
      taille(0),
      capacite(0) {
  tampon = bloc.data();
  capacite = bloc.size();
}

Sortie CreerSortie(Ecriture ecriture, std::function<void(Sortie&)> effacer) {
  return Sortie(std::move(ecriture), std::move(effacer));
}

void Agrandir(Sortie& s, std::size_t capacite) {
  if (s.raison != 0 || capacite <= s.capacite) return;
  std::vector<char> grand(capacite);
  std::memcpy(grand.data(), s.tampon, s.taille);
  s.grand = std::move(grand);
  s.tampon = s.grand.data();
  s.capacite = capacite;
}

void EcrireSansPlace(Sortie& s, const char* octets, std::size_t taille) {
  if (s.raison != 0 || !Vider(s)) return;
  if (taille <= s.capacite) return GarderDansLeTampon(s, octets, taille);
  const int raison = ToutEcrire(s.ecriture, octets, taille);
  if (raison != 0) Echouer(s, raison);
}

bool Vider(Sortie& s) {
  if (s.taille == 0) return s.raison == 0;
  const int raison = ToutEcrire(s.ecriture, s.tampon, s.taille);
  s.taille = 0;
  if (raison != 0) Echouer(s, raison);
  return raison == 0;
}

// What is held goes out before the clearing: a Windows console is cleared beside the output,
// not through it, and would get the held bytes on its cleared screen.
void Effacer(Sortie& s) {
  if (Vider(s) && s.effacer) s.effacer(s);
}

#include "raisons.hpp"

#include <cerrno>

namespace {

struct Raison {
  int numero;
  const char* texte;
};

// The failures a read or a write of the standard streams may meet, with their French texts;
// names a system lacks are left out.
const Raison RAISONS[] = {
    {EISDIR, "c'est un dossier"},
    {EBADF, "descripteur de fichier invalide"},
    {EAGAIN, "rien de pret sur un descripteur non bloquant"},
#if EWOULDBLOCK != EAGAIN
    {EWOULDBLOCK, "rien de pret sur un descripteur non bloquant"},
#endif
    {EIO, "erreur d'entree-sortie"},
    {EINVAL, "argument invalide"},
    {ENOSPC, "plus de place sur le peripherique"},
    {EPIPE, "tube ferme par son lecteur"},
    {EFBIG, "fichier trop gros"},
    {EROFS, "systeme de fichiers en lecture seule"},
    {EACCES, "permission refusee"},
    {EPERM, "operation non permise"},
    {ENOMEM, "memoire insuffisante"},
    {ENXIO, "peripherique absent"},
    {ENODEV, "peripherique absent"},
#ifdef EDQUOT
    {EDQUOT, "quota de disque depasse"},
#endif
#ifdef ECONNRESET
    {ECONNRESET, "connexion fermee par l'autre bout"},
#endif
#ifdef ENOTCONN
    {ENOTCONN, "socket non connectee"},
#endif
};

}  // namespace

std::string TexteRaison(int raison) {
  if (raison == 0) return "erreur inconnue";
  for (const Raison& r : RAISONS) {
    if (r.numero == raison) return r.texte;
  }
  return "erreur " + std::to_string(raison);
}

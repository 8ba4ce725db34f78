#include "console.hpp"

#include <cerrno>

#include <unistd.h>

void clrscr(std::ostream& sortie) {
  if (&sortie != &std::cout || isatty(STDOUT_FILENO) != 1) return;
  sortie << "\x1b[H\x1b[2J";  // cursor home, erase display
  sortie.flush();
}

namespace {

constexpr std::size_t BLOC_LECTURE = 1 << 16;

// Bytes read, 0 at the end of input, -1 with errno set when the read failed.
long Lire(int descripteur, char* octets, std::size_t taille) {
  long lus;
  do {
    lus = static_cast<long>(::read(descripteur, octets, taille));
  } while (lus < 0 && errno == EINTR);
  return lus;
}

}  // namespace

EntreeStandard::Tampon::Tampon(int descripteur, std::ios& flux)
    : descripteur_(descripteur), flux_(flux), octets_(BLOC_LECTURE) {}

EntreeStandard::Tampon::int_type EntreeStandard::Tampon::underflow() {
  if (echec_) return traits_type::eof();
  const long lus = Lire(descripteur_, octets_.data(), octets_.size());
  if (lus <= 0) {
    if (lus < 0) {
      const int raison = errno;
      echec_ = true;
      flux_.setstate(std::ios::badbit);
      errno = raison;
    }
    return traits_type::eof();
  }
  setg(octets_.data(), octets_.data(), octets_.data() + lus);
  return traits_type::to_int_type(*gptr());
}

EntreeStandard::EntreeStandard(int descripteur)
    : std::istream(nullptr), tampon_(descripteur, *this) {
  rdbuf(&tampon_);
}

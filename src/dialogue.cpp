#include "dialogue.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "analyseur.hpp"
#include "arbre.hpp"
#include "console.hpp"
#include "liste.hpp"
#include "table.hpp"

namespace {

// The input, taken from the stream buffer in blocks: whatever the buffer already holds, or
// what one read brings, so that a person typing is never waited for beyond the line typed.
struct Lecteur {
  std::istream& flux;
  std::vector<char> bloc;  // on the heap: the program runs on a small stack
  std::size_t debut;       // next byte not yet taken
  std::size_t fin;
  bool echec;  // a read failed, rather than the input ended
  int raison;  // errno of that read
};

struct Session {
  Lecteur lecteur;
  std::ostream& sortie;
  std::ostream& diagnostic;
};

enum class Lecture { TEXTE, ILLISIBLE, FIN, ECHEC };
enum class Suite { CONTINUER, FINIR, ECHEC };

constexpr std::size_t BLOC = 1 << 16;

bool EstBlanc(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// False at the end of input, or after a failed read, which the stream tells by being bad.
bool Remplir(Lecteur& l) {
  if (l.debut < l.fin) return true;
  std::streambuf& source = *l.flux.rdbuf();
  if (source.sgetc() == std::char_traits<char>::eof()) {
    l.echec = l.flux.bad();
    l.raison = l.echec ? errno : 0;
    return false;
  }
  const std::streamsize prets = std::max<std::streamsize>(source.in_avail(), 1);
  l.fin =
      static_cast<std::size_t>(source.sgetn(l.bloc.data(), std::min<std::streamsize>(prets, BLOC)));
  l.debut = 0;
  return l.fin > 0;
}

// One character, or EOF.
int Prendre(Lecteur& l) {
  if (!Remplir(l)) return EOF;
  return static_cast<unsigned char>(l.bloc[l.debut++]);
}

std::uint64_t Huit(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

// Eight bytes at a time, since a word or a run of blanks may be very long: white space is
// ' ' and '\t' to '\r', all below 0x21, so eight bytes with none below 0x21 are all taken.
std::size_t PremierBlanc(const char* p, std::size_t i, std::size_t fin) {
  constexpr std::uint64_t UN = 0x0101010101010101, HAUT = 0x8080808080808080;
  while (i < fin) {
    if (fin - i >= 8 && ((Huit(p + i) - 0x21 * UN) & ~Huit(p + i) & HAUT) == 0) {
      i += 8;
      continue;
    }
    const std::size_t bout = std::min(fin, i + 8);
    for (; i < bout; ++i) {
      if (EstBlanc(static_cast<unsigned char>(p[i]))) return i;
    }
  }
  return fin;
}

// The blank, ' ', eight at a time; any other white space one byte at a time.
std::size_t PremierNonBlanc(const char* p, std::size_t i, std::size_t fin) {
  while (fin - i >= 8 && Huit(p + i) == 0x2020202020202020) i += 8;
  while (i < fin && EstBlanc(static_cast<unsigned char>(p[i]))) ++i;
  return i;
}

// True when input is left behind the white space.
bool SauterBlancs(Lecteur& l) {
  while (Remplir(l)) {
    l.debut = PremierNonBlanc(l.bloc.data(), l.debut, l.fin);
    if (l.debut < l.fin) return true;
  }
  return false;
}

// Appends a piece of the word to the text while it fits; false once the word is too long
// for the buffer or holds a zero byte.
bool Garder(char texte[LONGUEUR_MAX + 1], std::size_t& longueur, const char* piece,
            std::size_t taille) {
  if (std::memchr(piece, '\0', taille) != nullptr || taille > LONGUEUR_MAX - longueur) {
    return false;
  }
  std::memcpy(texte + longueur, piece, taille);
  longueur += taille;
  return true;
}

// Skips white space and takes the word behind it, leaving the white space that ends it in the
// input. A word too long for the buffer or holding a zero byte is read whole but illegible.
Lecture LireExpression(Lecteur& l, char texte[LONGUEUR_MAX + 1]) {
  if (!SauterBlancs(l)) return l.echec ? Lecture::ECHEC : Lecture::FIN;
  std::size_t longueur = 0;
  bool lisible = true;
  while (Remplir(l)) {
    const std::size_t bout = PremierBlanc(l.bloc.data(), l.debut, l.fin);
    lisible = lisible && Garder(texte, longueur, l.bloc.data() + l.debut, bout - l.debut);
    l.debut = bout;
    if (bout < l.fin) break;
  }
  texte[longueur] = '\0';
  if (l.echec) return Lecture::ECHEC;
  return lisible ? Lecture::TEXTE : Lecture::ILLISIBLE;
}

// The diagnostic line in one write, so that nothing else written to the same stream can land
// inside it.
void Signaler(Session& s, const char* quoi, int raison) {
  const std::string ligne = std::string("evalbool : erreur ") + quoi + " : " +
                            (raison != 0 ? std::strerror(raison) : "erreur inconnue") + "\n";
  s.diagnostic.write(ligne.data(), static_cast<std::streamsize>(ligne.size()));
  s.diagnostic.flush();
}

// Everything written reaches the screen before the program waits or clears it. False, with
// the reason on the diagnostic stream, once writing has failed.
bool Vider(Session& s) {
  if (s.sortie.flush()) return true;
  Signaler(s, "d'ecriture sur la sortie standard", errno);
  return false;
}

// A failed read ends the dialogue: the line of the prompt or the question is closed first.
Suite EchecDeLecture(Session& s) {
  const int raison = s.lecteur.raison;
  s.sortie << '\n';
  s.sortie.flush();
  Signaler(s, "de lecture sur l'entree standard", raison);
  return Suite::ECHEC;
}

// Parses the text and writes its table, or the error message; releases what it built.
void Traiter(Session& s, const char* texte, bool lisible) {
  int erreur = 0;
  Arbre arbre = lisible ? ConstruireArbre(texte, &erreur) : nullptr;
  if (!lisible || erreur != 0) {
    s.sortie << "\nExpression incorrecte";
  } else {
    s.sortie << "\n\nTable de verite :\n";
    Liste liste = ConstruireListe(texte);
    ConstruireTable(liste, arbre, s.sortie);
    LibererListe(liste);
  }
  LibererArbre(arbre);
}

// The answer, then one more character that is discarded.
Suite LireReponse(Session& s) {
  const int reponse = Prendre(s.lecteur);
  if (reponse != EOF) Prendre(s.lecteur);
  if (s.lecteur.echec) return EchecDeLecture(s);
  return reponse == 'o' || reponse == 'O' ? Suite::CONTINUER : Suite::FINIR;
}

Suite Cycle(Session& s, char texte[LONGUEUR_MAX + 1]) {
  if (!Vider(s)) return Suite::ECHEC;
  clrscr(s.sortie);
  s.sortie << "*** Evaluation d'expressions booleennes ***\n\n"
           << "Entrer l'expression a evaluer : ";
  if (!Vider(s)) return Suite::ECHEC;
  const Lecture lecture = LireExpression(s.lecteur, texte);
  if (lecture == Lecture::ECHEC) return EchecDeLecture(s);
  if (lecture == Lecture::FIN) {
    s.sortie << '\n';
    return Vider(s) ? Suite::FINIR : Suite::ECHEC;
  }
  Prendre(s.lecteur);  // normally the line end behind the expression
  if (s.lecteur.echec) return EchecDeLecture(s);
  Traiter(s, texte, lecture == Lecture::TEXTE);
  s.sortie << "\nNouvelle expression (o/n) ? ";
  if (!Vider(s)) return Suite::ECHEC;
  return LireReponse(s);
}

}  // namespace

int Dialoguer(std::istream& entree, std::ostream& sortie, std::ostream& diagnostic) {
  Session s{{entree, std::vector<char>(BLOC), 0, 0, false, 0}, sortie, diagnostic};
  char texte[LONGUEUR_MAX + 1];
  Suite suite = Suite::CONTINUER;
  while (suite == Suite::CONTINUER) suite = Cycle(s, texte);
  return suite == Suite::ECHEC ? 1 : 0;
}

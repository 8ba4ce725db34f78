#include "dialogue.hpp"

#include <cerrno>
#include <cstring>

#include "analyseur.hpp"
#include "arbre.hpp"
#include "console.hpp"
#include "liste.hpp"
#include "table.hpp"

namespace {

struct Session {
  std::istream& entree;
  std::ostream& sortie;
  std::ostream& diagnostic;
};

enum class Lecture { TEXTE, ILLISIBLE, FIN };
enum class Suite { CONTINUER, FINIR, ECHEC };

bool EstBlanc(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Everything written reaches the screen before the program waits or clears it. False, with
// the reason on the diagnostic stream, once writing has failed.
bool Vider(Session& s) {
  if (s.sortie.flush()) return true;
  const int raison = errno;
  s.diagnostic << "evalbool : erreur d'ecriture sur la sortie standard : "
               << (raison != 0 ? std::strerror(raison) : "erreur inconnue") << '\n';
  s.diagnostic.flush();
  return false;
}

// Skips white space and takes the word behind it, leaving the white space that ends it in the
// input. A word too long for the buffer or holding a zero byte is read whole but illegible.
Lecture LireExpression(std::istream& entree, char texte[LONGUEUR_MAX + 1]) {
  while (entree.peek() != EOF && EstBlanc(entree.peek())) entree.get();
  if (entree.peek() == EOF) return Lecture::FIN;
  std::size_t longueur = 0;
  bool lisible = true;
  for (int c = entree.peek(); c != EOF && !EstBlanc(c); c = entree.peek()) {
    entree.get();
    if (c == '\0' || longueur == LONGUEUR_MAX) {
      lisible = false;
    } else {
      texte[longueur++] = static_cast<char>(c);
    }
  }
  texte[longueur] = '\0';
  return lisible ? Lecture::TEXTE : Lecture::ILLISIBLE;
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
  const int reponse = s.entree.get();
  if (reponse != EOF) s.entree.get();
  return reponse == 'o' || reponse == 'O' ? Suite::CONTINUER : Suite::FINIR;
}

Suite Cycle(Session& s, char texte[LONGUEUR_MAX + 1]) {
  if (!Vider(s)) return Suite::ECHEC;
  clrscr(s.sortie);
  s.sortie << "*** Evaluation d'expressions booleennes ***\n\n"
           << "Entrer l'expression a evaluer : ";
  if (!Vider(s)) return Suite::ECHEC;
  const Lecture lecture = LireExpression(s.entree, texte);
  if (lecture == Lecture::FIN) {
    s.sortie << '\n';
    return Vider(s) ? Suite::FINIR : Suite::ECHEC;
  }
  s.entree.get();  // normally the line end behind the expression
  Traiter(s, texte, lecture == Lecture::TEXTE);
  s.sortie << "\nNouvelle expression (o/n) ? ";
  if (!Vider(s)) return Suite::ECHEC;
  return LireReponse(s);
}

}  // namespace

int Dialoguer(std::istream& entree, std::ostream& sortie, std::ostream& diagnostic) {
  Session s{entree, sortie, diagnostic};
  char texte[LONGUEUR_MAX + 1];
  Suite suite = Suite::CONTINUER;
  while (suite == Suite::CONTINUER) suite = Cycle(s, texte);
  return suite == Suite::ECHEC ? 1 : 0;
}

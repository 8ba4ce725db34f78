#include "dialogue.hpp"

#include <new>
#include <string>
#include <utility>

#include "analyseur.hpp"
#include "arbre.hpp"
#include "lecteur.hpp"
#include "liste.hpp"
#include "raisons.hpp"
#include "table.hpp"

namespace {

struct Session {
  Lecteur lecteur;
  Sortie& sortie;
  Sortie& diagnostic;
};

enum class Suite { CONTINUER, FINIR, ECHEC };

// The diagnostic line gathered in the diagnostic's buffer, empty before, and sent out in one
// write, so that nothing else written to the same stream can land inside it. The reason's text
// is made first: memory running out then leaves no piece of the line behind.
void Signaler(Session& s, const char* quoi, int raison) {
  const std::string texte = TexteRaison(raison);
  Ecrire(s.diagnostic, "evalbool : erreur ");
  Ecrire(s.diagnostic, quoi);
  Ecrire(s.diagnostic, " : ");
  Ecrire(s.diagnostic, texte.c_str());
  Ecrire(s.diagnostic, "\n");
  Vider(s.diagnostic);
}

// Everything written reaches the screen before the program waits or clears it. False, with
// the reason on the diagnostic stream, once writing has failed.
bool Montrer(Session& s) {
  if (Vider(s.sortie)) return true;
  Signaler(s, "d'ecriture sur la sortie standard", s.sortie.raison);
  return false;
}

// A failed read ends the dialogue: the line of the prompt or the question is closed first.
Suite EchecDeLecture(Session& s) {
  Ecrire(s.sortie, "\n");
  Vider(s.sortie);
  Signaler(s, "de lecture sur l'entree standard", s.lecteur.arret.raison);
  return Suite::ECHEC;
}

// Parses the text and writes its table, or the error message. The cycle's tree and list are
// released however the cycle is left, memory running out included.
void Traiter(Session& s, const char* texte, bool lisible) {
  int erreur = 0;
  ArbreTenu arbre;
  if (lisible) arbre.reset(ConstruireArbre(texte, &erreur));
  if (!lisible || erreur != 0) {
    Ecrire(s.sortie, "\nExpression incorrecte");
    return;
  }
  Ecrire(s.sortie, "\n\nTable de verite :\n");
  const ListeTenue liste(ConstruireListe(texte));
  ConstruireTable(liste.get(), arbre.get(), s.sortie);
}

// The answer, then one more character that is discarded.
Suite LireReponse(Session& s) {
  const int reponse = PrendreOctet(s.lecteur);
  PrendreOctet(s.lecteur);
  if (s.lecteur.arret.issue == Issue::ECHEC) return EchecDeLecture(s);
  return reponse == 'o' || reponse == 'O' ? Suite::CONTINUER : Suite::FINIR;
}

Suite Cycle(Session& s, char texte[LONGUEUR_MAX + 1]) {
  Effacer(s.sortie);
  Ecrire(s.sortie,
         "*** Evaluation d'expressions booleennes ***\n\n"
         "Entrer l'expression a evaluer : ");
  if (!Montrer(s)) return Suite::ECHEC;
  const Mot mot = LireMot(s.lecteur, texte);
  if (mot == Mot::ECHEC) return EchecDeLecture(s);
  if (mot == Mot::FIN) {
    Ecrire(s.sortie, "\n");
    return Montrer(s) ? Suite::FINIR : Suite::ECHEC;
  }
  // Normally the line end behind the expression. It is never read from the source, and so
  // cannot fail: LireMot leaves the white space that ended the word, or the end of input.
  PrendreOctet(s.lecteur);
  Traiter(s, texte, mot == Mot::TEXTE);
  Ecrire(s.sortie, "\nNouvelle expression (o/n) ? ");
  if (!Montrer(s)) return Suite::ECHEC;
  return LireReponse(s);
}

int Converser(Session& s) {
  char texte[LONGUEUR_MAX + 1];
  Suite suite = Suite::CONTINUER;
  while (suite == Suite::CONTINUER) suite = Cycle(s, texte);
  return suite == Suite::ECHEC ? 1 : 0;
}

// What was written stays as it was: the line goes to the diagnostic stream only, and is a
// literal, since nothing may be allocated any more.
int MemoireInsuffisante(Sortie& sortie, Sortie& diagnostic) {
  Vider(sortie);
  Ecrire(diagnostic, "evalbool : memoire insuffisante\n");
  Vider(diagnostic);
  return 1;
}

}  // namespace

int Dialoguer(Source entree, Sortie& sortie, Sortie& diagnostic) {
  try {
    Session s{CreerLecteur(std::move(entree)), sortie, diagnostic};
    return Converser(s);
  } catch (const std::bad_alloc&) {
    return MemoireInsuffisante(sortie, diagnostic);
  }
}

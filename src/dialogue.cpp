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
  Sortie sortie;
  std::ostream& diagnostic;
};

enum class Suite { CONTINUER, FINIR, ECHEC };

// The diagnostic line in one write, so that nothing else written to the same stream can land
// inside it.
void Signaler(Session& s, const char* quoi, int raison) {
  const std::string ligne =
      std::string("evalbool : erreur ") + quoi + " : " + TexteRaison(raison) + "\n";
  s.diagnostic.write(ligne.data(), static_cast<std::streamsize>(ligne.size()));
  s.diagnostic.flush();
}

// Everything written reaches the screen before the program waits or clears it. False, with
// the reason on the diagnostic stream, once writing has failed.
bool Vider(Session& s) {
  if (s.sortie.flux.flush()) return true;
  Signaler(s, "d'ecriture sur la sortie standard", s.sortie.raison());
  return false;
}

// A failed read ends the dialogue: the line of the prompt or the question is closed first.
Suite EchecDeLecture(Session& s) {
  s.sortie.flux << '\n';
  s.sortie.flux.flush();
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
    s.sortie.flux << "\nExpression incorrecte";
    return;
  }
  s.sortie.flux << "\n\nTable de verite :\n";
  const ListeTenue liste(ConstruireListe(texte));
  ConstruireTable(liste.get(), arbre.get(), s.sortie.flux);
}

// The answer, then one more character that is discarded.
Suite LireReponse(Session& s) {
  const int reponse = PrendreOctet(s.lecteur);
  PrendreOctet(s.lecteur);
  if (s.lecteur.arret.issue == Issue::ECHEC) return EchecDeLecture(s);
  return reponse == 'o' || reponse == 'O' ? Suite::CONTINUER : Suite::FINIR;
}

Suite Cycle(Session& s, char texte[LONGUEUR_MAX + 1]) {
  if (!Vider(s)) return Suite::ECHEC;
  s.sortie.effacer();
  s.sortie.flux << "*** Evaluation d'expressions booleennes ***\n\n"
                << "Entrer l'expression a evaluer : ";
  if (!Vider(s)) return Suite::ECHEC;
  const Mot mot = LireMot(s.lecteur, texte);
  if (mot == Mot::ECHEC) return EchecDeLecture(s);
  if (mot == Mot::FIN) {
    s.sortie.flux << '\n';
    return Vider(s) ? Suite::FINIR : Suite::ECHEC;
  }
  PrendreOctet(s.lecteur);  // normally the line end behind the expression
  if (s.lecteur.arret.issue == Issue::ECHEC) return EchecDeLecture(s);
  Traiter(s, texte, mot == Mot::TEXTE);
  s.sortie.flux << "\nNouvelle expression (o/n) ? ";
  if (!Vider(s)) return Suite::ECHEC;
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
int MemoireInsuffisante(std::ostream& sortie, std::ostream& diagnostic) {
  sortie.flush();
  diagnostic << "evalbool : memoire insuffisante\n";
  diagnostic.flush();
  return 1;
}

}  // namespace

int Dialoguer(Source entree, Sortie sortie, std::ostream& diagnostic) {
  std::ostream& flux = sortie.flux;
  try {
    Session s{CreerLecteur(std::move(entree)), std::move(sortie), diagnostic};
    return Converser(s);
  } catch (const std::bad_alloc&) {
    return MemoireInsuffisante(flux, diagnostic);
  }
}

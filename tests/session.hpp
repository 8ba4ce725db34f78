// What the dialogue writes, piece by piece, and a whole dialogue run in-process on a string.
#pragma once

#include <sstream>
#include <string>

#include "dialogue.hpp"

inline const std::string kDebut =
    "*** Evaluation d'expressions booleennes ***\n\n"
    "Entrer l'expression a evaluer : ";
inline const std::string kEntete = "\n\nTable de verite :\n";
inline const std::string kErreur = "\nExpression incorrecte";
inline const std::string kQuestion = "\nNouvelle expression (o/n) ? ";

struct Session {
  std::string sortie;
  std::string diagnostic;
  int statut;
};

inline Session Dialogue(const std::string& entree) {
  std::istringstream in(entree);
  std::ostringstream out;
  std::ostringstream err;
  const int statut = Dialoguer(in, out, err);
  return {out.str(), err.str(), statut};
}

// What the dialogue writes, piece by piece, sources of input made of strings, and a whole
// dialogue run in-process on one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>

#include "dialogue.hpp"
#include "lecteur.hpp"

inline const std::string DEBUT =
    "*** Evaluation d'expressions booleennes ***\n\n"
    "Entrer l'expression a evaluer : ";
inline const std::string ENTETE = "\n\nTable de verite :\n";
inline const std::string ERREUR = "\nExpression incorrecte";
inline const std::string QUESTION = "\nNouvelle expression (o/n) ? ";
inline const std::string LIGNE_LECTURE = "evalbool : erreur de lecture sur l'entree standard : ";

// The largest table's text: 16 variables, the most an expression of 63 characters holds.
inline constexpr char SEIZE_VARIABLES[] =
    "((((a.b).(c.d)).((e.f).(g.h))).(((i.j).(k.l)).((m.n).(o.p))))";

// White space as the tests see it, written apart from the reader's own test: the blank and the
// five control characters from tab to carriage return.
inline bool EstBlanc(int octet) {
  return octet == ' ' || (octet >= '\t' && octet <= '\r');
}

// The name of a case of a table of cases, its field nom, for INSTANTIATE_TEST_SUITE_P.
inline const auto NomDuCas = [](const auto& info) { return std::string(info.param.nom); };

// How a string source stops once its bytes are given: its end, or a failure with the reason.
struct Arret {
  Issue issue = Issue::FIN;
  int raison = 0;
};

// What a string source was asked: its reads, and how many of them it answered with its stop.
struct Compte {
  std::size_t lectures = 0;
  std::size_t arrets = 0;
};

// The bytes of texte, at most morceau at a time, then the stop, given again at every later
// read (as a pipe or a file does). The count, when given, is kept up to date.
inline Source DeTexte(std::string texte, std::size_t morceau = std::string::npos, Arret arret = {},
                      std::shared_ptr<Compte> compte = nullptr) {
  auto position = std::make_shared<std::size_t>(0);
  if (!compte) compte = std::make_shared<Compte>();
  return [=](char* octets, std::size_t taille) -> Apport {
    ++compte->lectures;
    const std::size_t reste = texte.size() - *position;
    if (reste == 0) {
      ++compte->arrets;
      return {arret.issue, 0, arret.raison};
    }
    const std::size_t n = std::min({reste, morceau, taille});
    texte.copy(octets, n, *position);
    *position += n;
    return {Issue::OCTETS, n, 0};
  };
}

// What a whole dialogue gave: its output, its diagnostic stream and its exit status.
struct Resultat {
  std::string sortie;
  std::string diagnostic;
  int statut;
};

inline Resultat Dialogue(Source entree) {
  std::ostringstream out;
  std::ostringstream err;
  const int statut = Dialoguer(std::move(entree), out, err);
  return {out.str(), err.str(), statut};
}

inline Resultat Dialogue(const std::string& entree) {
  return Dialogue(DeTexte(entree));
}

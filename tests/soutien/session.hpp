// What the dialogue writes, piece by piece, sources of input made of strings, a screen that
// keeps what is sent out to it, and a whole dialogue run in-process on one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "console.hpp"
#include "dialogue.hpp"
#include "lecteur.hpp"

// A clearing of the screen as the tests' screen records it: the bytes a terminal gets for it.
inline const std::string EFFACEMENT = EFFACEMENT_DU_TERMINAL;
inline const std::string INVITE = "Entrer l'expression a evaluer : ";
// Every cycle begins on a cleared screen.
inline const std::string DEBUT =
    EFFACEMENT + "*** Evaluation d'expressions booleennes ***\n\n" + INVITE;
inline const std::string ENTETE = "\n\nTable de verite :\n";
inline const std::string ERREUR = "\nExpression incorrecte";
inline const std::string QUESTION = "\nNouvelle expression (o/n) ? ";
inline const std::string LIGNE_LECTURE = "evalbool : erreur de lecture sur l'entree standard : ";
inline const std::string LIGNE_ECRITURE = "evalbool : erreur d'ecriture sur la sortie standard : ";

// The largest table's text: 16 variables, the most an expression of 63 characters holds.
inline constexpr char SEIZE_VARIABLES[] =
    "((((a.b).(c.d)).((e.f).(g.h))).(((i.j).(k.l)).((m.n).(o.p))))";

// White space as the tests see it, written apart from the reader's own test: the blank and the
// five control characters from tab to carriage return.
inline bool EstBlanc(int octet) {
  return octet == ' ' || (octet >= '\t' && octet <= '\r');
}

inline bool FinitPar(const std::string& texte, const std::string& fin) {
  return texte.size() >= fin.size() &&
         texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// The name of a case of a table of cases, its field nom, for INSTANTIATE_TEST_SUITE_P.
inline const auto NomDuCas = [](const auto& info) { return std::string(info.param.nom); };

// A byte as a test's name: x and its two hexadecimal digits.
inline std::string NomOctet(int octet) {
  static const char HEX[] = "0123456789ABCDEF";
  return {'x', HEX[(octet >> 4) & 15], HEX[octet & 15]};
}

// How a string source closes once its bytes are given: its end, or a failure with the reason.
struct Cloture {
  Issue issue = Issue::FIN;
  int raison = 0;
};

// What a string source was asked: its reads, and how many of them it answered with its close.
struct Compte {
  std::size_t lectures = 0;
  std::size_t clotures = 0;
};

// The bytes of texte, at most morceau at a time, then the close, given again at every later
// read (as a pipe or a file does). The count, when given, is kept up to date.
inline Source DeTexte(std::string texte, std::size_t morceau = std::string::npos,
                      Cloture cloture = {}, std::shared_ptr<Compte> compte = nullptr) {
  auto position = std::make_shared<std::size_t>(0);
  if (!compte) compte = std::make_shared<Compte>();
  return [=](char* octets, std::size_t taille) -> Apport {
    ++compte->lectures;
    const std::size_t reste = texte.size() - *position;
    if (reste == 0) {
      ++compte->clotures;
      return {cloture.issue, 0, cloture.raison};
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

// A screen as a terminal is: it holds only what was sent out to it, so that what the output
// still buffers when the dialogue returns is lost, as it would be, and a clearing is written to
// it as EFFACEMENT. Made with a reason, it refuses every write with it, as a full disk does.
// Taking a write allocates nothing while the text stays within the capacity reserved.
class Ecran {
 public:
  explicit Ecran(int refus = 0, std::size_t reserve = 0) : refus_(refus) { recu_.reserve(reserve); }
  const std::string& Recu() const { return recu_; }

  // The output a dialogue is given over this screen.
  Sortie Brancher() {
    return CreerSortie(
        [this](const char* octets, std::size_t taille) -> Depot {
          if (refus_ != 0) return {0, refus_};
          recu_.append(octets, taille);
          return {taille, 0};
        },
        [](Sortie& sortie) { Ecrire(sortie, EFFACEMENT.data(), EFFACEMENT.size()); });
  }

 private:
  int refus_;
  std::string recu_;
};

// An output that keeps every byte written to it in texte, and is never cleared.
inline Sortie VersTexte(std::string& texte) {
  return CreerSortie([&texte](const char* octets, std::size_t taille) -> Depot {
    texte.append(octets, taille);
    return {taille, 0};
  });
}

// The dialogue on a screen and a diagnostic stream of the kind above.
inline Resultat Dialogue(Source entree, int refus = 0) {
  Ecran ecran(refus);
  Ecran diagnostic;
  Sortie sortie = ecran.Brancher();
  Sortie erreurs = diagnostic.Brancher();
  const int statut = Dialoguer(std::move(entree), sortie, erreurs);
  return {ecran.Recu(), diagnostic.Recu(), statut};
}

inline Resultat Dialogue(const std::string& entree) {
  return Dialogue(DeTexte(entree));
}

// libFuzzer target: its bytes are the standard input of a whole dialogue, read in pieces of
// any size and stopped by its end or a failure at any place. The dialogue must write the same
// whatever the pieces, and report a failure exactly. Every word of the input that the parser
// accepts must also give back its own text from its tree and a table of the right shape, whose
// every value is that of an evaluation made here from the text.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analyseur.hpp"
#include "arbre.hpp"
#include "dialogue.hpp"
#include "lecteur.hpp"
#include "liste.hpp"
#include "raisons.hpp"
#include "session.hpp"
#include "table.hpp"

namespace {

void Exiger(bool condition, const char* quoi, const std::string& texte) {
  if (condition) return;
  std::fprintf(stderr, "%s pour le texte \"%s\"\n", quoi, texte.c_str());
  std::abort();
}

// The value of an accepted text under the row r, found without the program's parser, list or
// evaluator: a group is cut at the operator that stands outside every inner bracket, and a
// variable's digit is given by its rank among the text's variables in code order.
struct Reference {
  const std::string& texte;
  std::vector<std::size_t> coupe;  // for each '(' of the text, where its operator stands
  std::array<int, 256> rang{};
  std::int32_t n = 0;
};

Reference Preparer(const std::string& texte) {
  Reference ref{texte, std::vector<std::size_t>(texte.size())};
  std::array<bool, 256> present{};
  for (unsigned char c : texte) present[c] = c >= 'A' && c <= 'z';
  for (int c = 0; c < 256; ++c) ref.rang[c] = present[c] ? ref.n++ : -1;
  std::vector<std::size_t> ouvertes;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '(') ouvertes.push_back(i);
    if (texte[i] == ')') ouvertes.pop_back();
    if ((texte[i] == '+' || texte[i] == '.') && !ouvertes.empty()) ref.coupe[ouvertes.back()] = i;
  }
  return ref;
}

int ValeurDe(const Reference& ref, std::uint64_t r, std::size_t debut, std::size_t fin) {
  const unsigned char c = static_cast<unsigned char>(ref.texte[debut]);
  if (c == '!') return !ValeurDe(ref, r, debut + 1, fin);
  if (c == '(') {
    const std::size_t op = ref.coupe[debut];
    const int g = ValeurDe(ref, r, debut + 1, op);
    const int d = ValeurDe(ref, r, op + 1, fin - 1);
    return ref.texte[op] == '.' ? g && d : g || d;
  }
  if (c == '0' || c == '1') return c == '1';
  return static_cast<int>((r >> (ref.n - 1 - ref.rang[c])) & 1);
}

// Row r of a table of n variables: "|", " d" per variable spelling r in base 2, "  v |" with
// the value of the text under r.
void VerifierRangee(const std::string& ligne, const Reference& ref, std::uint64_t r) {
  const std::int32_t n = ref.n;
  const std::string& texte = ref.texte;
  Exiger(ligne.size() == 2 * static_cast<std::size_t>(n) + 6, "longueur de rangee", texte);
  Exiger(ligne.front() == '|' && ligne.back() == '|', "barres de rangee", texte);
  for (std::int32_t k = 0; k < n; ++k) {
    const char attendu = (r >> (n - 1 - k)) & 1 ? '1' : '0';
    Exiger(ligne[2 + 2 * static_cast<std::size_t>(k)] == attendu, "ordre des rangees", texte);
  }
  const char valeur = ligne[2 * static_cast<std::size_t>(n) + 3];
  const char attendue = ValeurDe(ref, r, 0, texte.size()) ? '1' : '0';
  Exiger(valeur == attendue, "valeur fausse", texte);
}

void VerifierTable(const std::string& table, const std::string& texte) {
  const Reference ref = Preparer(texte);
  std::istringstream lignes(table);
  std::string ligne;
  std::string lettres = "|";
  for (int c = 0; c < 256; ++c) {
    if (ref.rang[c] >= 0) lettres += std::string(" ") + static_cast<char>(c);
  }
  for (int entete = 0; entete < 3; ++entete) std::getline(lignes, ligne);
  Exiger(table.compare(table.find('\n') + 1, lettres.size() + 6, lettres + "    |\n") == 0,
         "ligne des lettres", texte);
  const std::uint64_t rangees = Puissance(2, ref.n);
  for (std::uint64_t r = 0; r < rangees; ++r) {
    Exiger(static_cast<bool>(std::getline(lignes, ligne)), "rangee manquante", texte);
    VerifierRangee(ligne, ref, r);
  }
  Exiger(std::getline(lignes, ligne) && ligne[0] == ' ', "bordure du bas", texte);
  Exiger(!std::getline(lignes, ligne), "ligne de trop", texte);
}

void VerifierTexte(const std::string& texte) {
  if (texte.size() > LONGUEUR_MAX || texte.find('\0') != std::string::npos) return;
  int erreur = 0;
  const ArbreTenu a(ConstruireArbre(texte.c_str(), &erreur));
  if (erreur == 0) {
    Exiger(TexteArbre(a.get()) == texte, "arbre relu different du texte", texte);
    const ListeTenue l(ConstruireListe(texte.c_str()));
    std::string table;
    Sortie sortie = VersTexte(table);
    ConstruireTable(l.get(), a.get(), sortie);
    Vider(sortie);
    VerifierTable(table, texte);
  }
}

// The input as a source brings it: pieces of sizes drawn from the seed, then the stop.
Source EnMorceaux(const std::string& texte, std::uint32_t graine, Apport arret) {
  auto position = std::make_shared<std::size_t>(0);
  auto hasard = std::make_shared<std::uint32_t>(graine);
  return [texte, position, hasard, arret](char* octets, std::size_t taille) -> Apport {
    if (*position == texte.size()) return arret;
    *hasard = *hasard * 1103515245u + 12345u;
    const std::size_t tirage = (*hasard >> 16) % 4 == 0 ? taille : 1 + (*hasard >> 8) % 16;
    const std::size_t n = std::min({texte.size() - *position, tirage, taille});
    texte.copy(octets, n, *position);
    *position += n;
    return {Issue::OCTETS, n, 0};
  };
}

// The dialogue over the input cut in pieces and stopped by its end or a failure must write what
// it writes over the same bytes in one piece: the same when the input ends; when a read fails,
// the same up to the place of that read, then the line closed and the reason named.
void VerifierLecture(const std::string& entree, std::uint32_t graine, Apport arret) {
  const Resultat entier = Dialogue(EnMorceaux(entree, 0, {Issue::FIN, 0, 0}));
  Exiger(entier.statut == 0 && entier.diagnostic.empty(), "statut du dialogue", entree);
  const Resultat coupe = Dialogue(EnMorceaux(entree, graine, arret));
  if (coupe.statut == 0) {
    Exiger(coupe.sortie == entier.sortie, "sortie changee par les morceaux", entree);
    Exiger(coupe.diagnostic.empty(), "diagnostic inattendu", entree);
    return;
  }
  Exiger(arret.issue == Issue::ECHEC && coupe.statut == 1, "statut apres un echec", entree);
  const std::string ligne = LIGNE_LECTURE + TexteRaison(arret.raison) + "\n";
  Exiger(coupe.diagnostic == ligne, "ligne de l'echec", entree);
  const std::string& s = coupe.sortie;
  Exiger(!s.empty() && s.back() == '\n' &&
             entier.sortie.compare(0, s.size() - 1, s, 0, s.size() - 1) == 0,
         "sortie avant l'echec", entree);
}

}  // namespace

// The first three bytes steer the reading: the seed of the pieces' sizes, how the input stops
// (its end, or a failure and its reason), and where, as a share of what follows; the bytes
// after them are the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  if (taille < 3) return 0;
  const std::string reste(reinterpret_cast<const char*>(donnees) + 3, taille - 3);
  const std::string entree = reste.substr(0, reste.size() * donnees[2] / 255);
  const int raison = donnees[1] >> 1;
  const Apport arret = donnees[1] & 1 ? Apport{Issue::ECHEC, 0, raison} : Apport{Issue::FIN, 0, 0};
  VerifierLecture(entree, donnees[0], arret);
  std::string mot;
  for (char c : entree) {
    if (!EstBlanc(c)) {
      mot += c;
      continue;
    }
    VerifierTexte(mot);
    mot.clear();
  }
  VerifierTexte(mot);
  return 0;
}

// libFuzzer target: its bytes are the standard input of a whole dialogue. Every word of the
// input that the parser accepts must also give back its own text from its tree and a table
// of the right shape.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>

#include "analyseur.hpp"
#include "arbre.hpp"
#include "dialogue.hpp"
#include "liste.hpp"
#include "table.hpp"

namespace {

// Discards what it is given; the largest table would otherwise be held whole.
class Puits : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void Exiger(bool condition, const char* quoi, const std::string& texte) {
  if (condition) return;
  std::fprintf(stderr, "%s pour le texte \"%s\"\n", quoi, texte.c_str());
  std::abort();
}

bool EstBlanc(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Row r of a table of n variables: "|", " d" per variable spelling r in base 2, "  v |".
void VerifierRangee(const std::string& ligne, std::int32_t n, std::uint64_t r,
                    const std::string& texte) {
  Exiger(ligne.size() == 2 * static_cast<std::size_t>(n) + 6, "longueur de rangee", texte);
  Exiger(ligne.front() == '|' && ligne.back() == '|', "barres de rangee", texte);
  for (std::int32_t k = 0; k < n; ++k) {
    const char attendu = (r >> (n - 1 - k)) & 1 ? '1' : '0';
    Exiger(ligne[2 + 2 * static_cast<std::size_t>(k)] == attendu, "ordre des rangees", texte);
  }
  const char valeur = ligne[2 * static_cast<std::size_t>(n) + 3];
  Exiger(valeur == '0' || valeur == '1', "valeur hors de 0 et 1", texte);
}

void VerifierTable(const std::string& table, std::int32_t n, const std::string& texte) {
  std::istringstream lignes(table);
  std::string ligne;
  for (int entete = 0; entete < 3; ++entete) std::getline(lignes, ligne);
  const std::uint64_t rangees = Puissance(2, n);
  for (std::uint64_t r = 0; r < rangees; ++r) {
    Exiger(static_cast<bool>(std::getline(lignes, ligne)), "rangee manquante", texte);
    VerifierRangee(ligne, n, r, texte);
  }
  Exiger(std::getline(lignes, ligne) && ligne[0] == ' ', "bordure du bas", texte);
  Exiger(!std::getline(lignes, ligne), "ligne de trop", texte);
}

void VerifierTexte(const std::string& texte) {
  if (texte.size() > LONGUEUR_MAX || texte.find('\0') != std::string::npos) return;
  int erreur = 0;
  Arbre a = ConstruireArbre(texte.c_str(), &erreur);
  if (erreur == 0) {
    Exiger(TexteArbre(a) == texte, "arbre relu different du texte", texte);
    Liste l = ConstruireListe(texte.c_str());
    std::int32_t n = 0;
    for (Element* e = l; e != nullptr; e = e->suivant) ++n;
    std::ostringstream table;
    ConstruireTable(l, a, table);
    VerifierTable(table.str(), n, texte);
    LibererListe(l);
  }
  LibererArbre(a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string entree(reinterpret_cast<const char*>(donnees), taille);
  std::istringstream in(entree);
  Puits puits;
  std::ostream sortie(&puits);
  std::ostringstream diagnostic;
  Exiger(Dialoguer(in, sortie, diagnostic) == 0, "statut du dialogue", entree);
  Exiger(diagnostic.str().empty(), "diagnostic inattendu", entree);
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

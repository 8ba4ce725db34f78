#include "analyseur.hpp"

#include <cstdint>
#include <cstring>

namespace {

// Copies the characters [debut, fin) of a text into a buffer, zero-ended; nothing when
// fin <= debut.
void Copier(const char* texte, std::int32_t debut, std::int32_t fin,
            char tampon[LONGUEUR_MAX + 1]) {
  std::int32_t longueur = fin > debut ? fin - debut : 0;
  std::memcpy(tampon, texte + debut, static_cast<std::size_t>(longueur));
  tampon[longueur] = '\0';
}

// Where the group's own operator stands: the first position at which the operators seen
// since the opening bracket equal the opening brackets; n, the zero byte, when they never do.
std::int32_t ChercherOperateur(const char* texte, std::int32_t n) {
  std::int32_t ouvrantes = 1;
  std::int32_t operateurs = 0;
  std::int32_t position = 0;
  for (std::int32_t i = 1; ouvrantes != operateurs && i <= n; ++i) {
    position = i;
    if (DonnerNature(texte[i]) == NATURE_OUVRANTE) {
      ++ouvrantes;
    } else if (DonnerNature(texte[i]) == NATURE_OPERATEUR) {
      ++operateurs;
    }
  }
  return position;
}

// variable | constante
Arbre Terme(const char* texte) {
  return Enraciner(nullptr, nullptr, texte[0]);
}

// '!' expression
Arbre Negation(const char* texte, int* erreur) {
  char operande[LONGUEUR_MAX + 1];
  Copier(texte, 1, static_cast<std::int32_t>(std::strlen(texte)), operande);
  return Enraciner(nullptr, ConstruireArbre(operande, erreur), '!');
}

// '(' expression operateur expression ')'
Arbre Groupe(const char* texte, int* erreur) {
  char gauche[LONGUEUR_MAX + 1];
  char droite[LONGUEUR_MAX + 1];
  char operateur = '\0';
  Decomposer(texte, gauche, &operateur, droite);
  ArbreTenu fg(ConstruireArbre(gauche, erreur));  // released if memory runs out on the right
  Arbre fd = ConstruireArbre(droite, erreur);
  // A group is closed by ')' and by nothing else.
  if (DonnerNature(texte[std::strlen(texte) - 1]) != NATURE_FERMANTE) *erreur = 1;
  return Enraciner(fg.release(), fd, operateur);
}

}  // namespace

Arbre ConstruireArbre(const char* texte, int* erreur) {
  // Bounds both the operand buffers and the depth of the recursion.
  if (strnlen(texte, LONGUEUR_MAX + 1) > LONGUEUR_MAX) {
    *erreur = 1;
    return nullptr;
  }
  const int nature = DonnerNature(texte[0]);
  if ((nature == NATURE_VARIABLE || nature == NATURE_CONSTANTE) && texte[1] == '\0') {
    return Terme(texte);
  }
  if (nature == NATURE_NON) return Negation(texte, erreur);
  if (nature == NATURE_OUVRANTE) return Groupe(texte, erreur);
  *erreur = 1;
  return nullptr;
}

void Decomposer(const char* texte, char gauche[LONGUEUR_MAX + 1], char* operateur,
                char droite[LONGUEUR_MAX + 1]) {
  const auto n = static_cast<std::int32_t>(std::strlen(texte));
  const std::int32_t position = ChercherOperateur(texte, n);
  Copier(texte, 1, position, gauche);
  *operateur = texte[position];
  Copier(texte, position + 1, n - 1, droite);
}

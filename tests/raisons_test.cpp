// The reasons of failed reads and writes, in the program's French.
#include "raisons.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct CasRaison {
  int numero;
  const char* texte;
};

const CasRaison RAISONS[] = {
    {EISDIR, "c'est un dossier"},
    {EBADF, "descripteur de fichier invalide"},
    {EAGAIN, "rien de pret sur un descripteur non bloquant"},
    {EIO, "erreur d'entree-sortie"},
    {EINVAL, "argument invalide"},
    {ENOSPC, "plus de place sur le peripherique"},
    {EPIPE, "tube ferme par son lecteur"},
    {EFBIG, "fichier trop gros"},
    {0, "erreur inconnue"},
    {98765, "erreur 98765"},
    {-3, "erreur -3"},
};

class TexteRaisonTest : public testing::TestWithParam<CasRaison> {};

TEST_P(TexteRaisonTest, EnFrancaisSansAccents) {
  EXPECT_EQ(TexteRaison(GetParam().numero), GetParam().texte);
}

INSTANTIATE_TEST_SUITE_P(Raisons, TexteRaisonTest, testing::ValuesIn(RAISONS),
                         [](const auto& info) {
                           const int n = info.param.numero;
                           return (n < 0 ? "moins" : "numero") + std::to_string(n < 0 ? -n : n);
                         });

}  // namespace

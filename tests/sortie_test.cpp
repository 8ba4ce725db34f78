// The program's writer over writes that take all, a part, nothing, or are interrupted or fail:
// every byte once, in order, or the reason of the first write that failed, kept, and said.
#include "sortie.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "raisons.hpp"
#include "session.hpp"

namespace {

// How a write of the system may answer, one kind per case, on every system.
struct CasEcriture {
  const char* nom;
  // The answer to the k-th write, of taille bytes.
  Depot (*reponse)(std::size_t k, std::size_t taille);
  int raison;  // the writer's reason at the end, 0 when every byte must have arrived
};

const CasEcriture ECRITURES[] = {
    {"tout_pris",
     [](std::size_t, std::size_t t) {
       return Depot{t, 0};
     },
     0},
    {"trois_octets_au_plus",
     [](std::size_t, std::size_t t) {
       return Depot{std::min<std::size_t>(t, 3), 0};
     },
     0},
    {"interrompue_une_fois_sur_deux",
     [](std::size_t k, std::size_t t) {
       return k % 2 == 0 ? Depot{0, EINTR} : Depot{t / 2 + 1, 0};
     },
     0},
    {"rien_pris",
     [](std::size_t, std::size_t) {
       return Depot{0, 0};
     },
     EIO},
    {"disque_plein",
     [](std::size_t, std::size_t) {
       return Depot{0, ENOSPC};
     },
     ENOSPC},
    {"plein_apres_une_partie",
     [](std::size_t k, std::size_t t) {
       return k == 0 ? Depot{t / 2, 0} : Depot{0, ENOSPC};
     },
     ENOSPC},
    // A disk full for a moment: what failed is lost, so the failure must stay said however
    // well the writes after it would go.
    {"plein_une_fois_puis_tout_pris",
     [](std::size_t k, std::size_t t) {
       return k == 1 ? Depot{0, ENOSPC} : Depot{t, 0};
     },
     ENOSPC},
    // A non-blocking descriptor not ready: a failure, as for reading, not a write to ask again.
    {"pas_pret_une_fois",
     [](std::size_t k, std::size_t t) {
       return k == 1 ? Depot{0, EAGAIN} : Depot{t, 0};
     },
     EAGAIN},
};

// The writes of the case, each answered as the case says, what they took appended to recu.
Ecriture Repondre(const CasEcriture& c, std::shared_ptr<std::string> recu) {
  auto appels = std::make_shared<std::size_t>(0);
  return [&c, recu, appels](const char* octets, std::size_t taille) {
    const Depot depot = c.reponse((*appels)++, taille);
    recu->append(octets, depot.taille);
    return depot;
  };
}

class Ecritures : public testing::TestWithParam<CasEcriture> {};

// Pieces on either side of the buffer's size: every byte arrives once, in order, or the writer
// keeps the reason of the write that failed, and what arrived is a beginning of what was sent.
TEST_P(Ecritures, ChaqueOctetOuLaRaison) {
  const CasEcriture& c = GetParam();
  auto recu = std::make_shared<std::string>();
  Sortie sortie = CreerSortie(Repondre(c, recu));
  std::string envoye;
  for (const std::size_t taille : {10, 4095, 1, 9000, 4096, 2}) {
    const std::string morceau(taille, static_cast<char>('a' + envoye.size() % 26));
    Ecrire(sortie, morceau.data(), morceau.size());
    envoye += morceau;
  }
  EXPECT_EQ(Vider(sortie), c.raison == 0);
  EXPECT_EQ(sortie.raison, c.raison);
  EXPECT_EQ(envoye.compare(0, recu->size(), *recu), 0);
  EXPECT_EQ(recu->size() == envoye.size(), c.raison == 0) << recu->size() << " octets";
}

// The largest table, whose lots go out in writes of their own, over the same writes: status 0
// and every byte, or status 1 and the reason on the diagnostic stream.
TEST_P(Ecritures, LeDialogueLeDit) {
  const CasEcriture& c = GetParam();
  const std::string entree = std::string(SEIZE_VARIABLES) + "\nn\n";
  auto recu = std::make_shared<std::string>();
  Sortie sortie = CreerSortie(Repondre(c, recu));
  std::string diagnostic;
  Sortie erreurs = VersTexte(diagnostic);
  const int statut = Dialoguer(DeTexte(entree), sortie, erreurs);
  EXPECT_EQ(statut, c.raison == 0 ? 0 : 1);
  if (c.raison == 0) {
    EXPECT_TRUE(*recu == Dialogue(entree).sortie.substr(EFFACEMENT.size()));
    EXPECT_EQ(diagnostic, "");
  } else {
    EXPECT_EQ(diagnostic, LIGNE_ECRITURE + TexteRaison(c.raison) + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Reponses, Ecritures, testing::ValuesIn(ECRITURES), NomDuCas);

static_assert(!std::is_copy_constructible_v<Sortie> && !std::is_copy_assignable_v<Sortie>,
              "a copy of the writer would send the bytes it holds twice");

// The writes of a whole dialogue, the k-th failing (none when k is npos): each write's bytes
// in ecrits, and the calls made.
struct Journal {
  std::vector<std::string> ecrits;
  std::size_t appels = 0;
};

Ecriture EchouerALaKieme(std::size_t k, std::shared_ptr<Journal> journal) {
  return [k, journal](const char* octets, std::size_t taille) {
    if (journal->appels++ == k) return Depot{0, ENOSPC};
    journal->ecrits.emplace_back(octets, taille);
    return Depot{taille, 0};
  };
}

struct CasBalayage {
  const char* nom;
  std::string entree;
};

// A table and the end of input where an expression is awaited, whose line end is the last
// write; a refusal, a clearing and the largest table, written in many writes; a failed read.
const CasBalayage BALAYAGES[] = {
    {"table_puis_fin_a_l_expression", "(a.b)\no\n"},
    {"refus_puis_plus_grande_table", "(a+b\no\n" + std::string(SEIZE_VARIABLES) + "\nn\n"},
    {"reponse_sur_la_ligne_puis_fin", "(a.b) o\n"},
};

class BalayageDesEcritures : public testing::TestWithParam<CasBalayage> {};

// Whichever write fails, the last included, the dialogue ends with status 1 and says so once,
// and writes nothing after the failed write; what went out is a beginning of the whole output.
TEST_P(BalayageDesEcritures, ChaqueEchecEstDit) {
  const std::string& entree = GetParam().entree;
  auto complet = std::make_shared<Journal>();
  {
    Sortie sortie = CreerSortie(EchouerALaKieme(std::string::npos, complet));
    std::string diagnostic;
    Sortie erreurs = VersTexte(diagnostic);
    ASSERT_EQ(Dialoguer(DeTexte(entree), sortie, erreurs), 0);
  }
  std::string tout;
  for (const std::string& ecrit : complet->ecrits) tout += ecrit;
  ASSERT_GT(complet->appels, 1u);
  for (std::size_t k = 0; k < complet->appels; ++k) {
    SCOPED_TRACE(k);
    auto journal = std::make_shared<Journal>();
    Sortie sortie = CreerSortie(EchouerALaKieme(k, journal));
    std::string diagnostic;
    Sortie erreurs = VersTexte(diagnostic);
    EXPECT_EQ(Dialoguer(DeTexte(entree), sortie, erreurs), 1);
    EXPECT_EQ(diagnostic, LIGNE_ECRITURE + "plus de place sur le peripherique\n");
    EXPECT_EQ(journal->appels, k + 1) << "ecritures apres celle qui a echoue";
    std::string recu;
    for (const std::string& ecrit : journal->ecrits) recu += ecrit;
    EXPECT_EQ(tout.compare(0, recu.size(), recu), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogues, BalayageDesEcritures, testing::ValuesIn(BALAYAGES), NomDuCas);

// How the writer met a clearing: each write's bytes in brackets, the clearing as <efface>.
struct CasEffacer {
  const char* nom;
  const char* avant;  // written before the clearing
  Depot reponse;      // how every write answers
  std::string trace;
};

const CasEffacer EFFACEMENTS[] = {
    {"ce_qui_est_garde_part_une_fois_avant", "avant", {0, 0}, "[avant]<efface>[apres]"},
    {"rien_de_garde_rien_d_ecrit", "", {0, 0}, "<efface>[apres]"},
    // What failed is not followed by anything: the screen stays as it was.
    {"pas_apres_un_echec", "avant", {0, ENOSPC}, ""},
};

class Effacements : public testing::TestWithParam<CasEffacer> {};

TEST_P(Effacements, UneSeuleEcritureAvant) {
  const CasEffacer& c = GetParam();
  std::string trace;
  Sortie sortie = CreerSortie(
      [&](const char* octets, std::size_t taille) {
        if (c.reponse.raison != 0) return c.reponse;
        trace += "[" + std::string(octets, taille) + "]";
        return Depot{taille, 0};
      },
      [&trace](Sortie& s) { trace += s.taille == 0 ? "<efface>" : "<efface sur du garde>"; });
  Ecrire(sortie, c.avant);
  Effacer(sortie);
  Ecrire(sortie, "apres");
  Vider(sortie);
  EXPECT_EQ(trace, c.trace);
}

INSTANTIATE_TEST_SUITE_P(Cas, Effacements, testing::ValuesIn(EFFACEMENTS), NomDuCas);

}  // namespace

// The reasons of failed reads and writes, as the diagnostic line shows them. The exact texts of
// the failures a user meets are checked where they happen (console_test, bout_en_bout/); here,
// what every reason must be to stand in "evalbool : erreur ... : <raison>".
#include "raisons.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// Every failure a read or a write of the standard streams can meet on the systems built for
// (EWOULDBLOCK is EAGAIN's other name, below).
const int MANQUES[] = {
    EISDIR,     EBADF, EAGAIN, EIO,   EINVAL, ENOSPC, EPIPE,
    EFBIG,      EROFS, EACCES, EPERM, ENOMEM, ENXIO,  ENODEV,
#ifdef EDQUOT
    EDQUOT,
#endif
#ifdef ECONNRESET
    ECONNRESET,
#endif
#ifdef ENOTCONN
    ENOTCONN,
#endif
};

class RaisonConnue : public testing::TestWithParam<int> {};

// Said in words, not by its number: printable ASCII (French without accents), lower case first
// since it follows a colon, on one line without a final stop.
TEST_P(RaisonConnue, EnMotsFrancaisSansAccents) {
  const std::string texte = TexteRaison(GetParam());
  ASSERT_FALSE(texte.empty());
  EXPECT_NE(texte, "erreur " + std::to_string(GetParam()));
  for (const char c : texte) EXPECT_TRUE(c >= ' ' && c <= '~') << texte;
  EXPECT_TRUE(texte[0] >= 'a' && texte[0] <= 'z') << texte;
  EXPECT_NE(texte.back(), '.') << texte;
}

INSTANTIATE_TEST_SUITE_P(Flux, RaisonConnue, testing::ValuesIn(MANQUES),
                         [](const auto& info) { return "numero" + std::to_string(info.param); });

// The same failure under its two names reads the same, where they are two numbers (Windows);
// elsewhere they are one, which the table above covers.
#if EWOULDBLOCK != EAGAIN
TEST(TexteRaison, MemeTexteSousDeuxNoms) {
  EXPECT_EQ(TexteRaison(EWOULDBLOCK), TexteRaison(EAGAIN));
}
#endif

// A value outside the table keeps its number, so that it can still be looked up; 0, which no
// failure carries, says that the reason is not known.
TEST(TexteRaison, HorsDeLaTable) {
  EXPECT_EQ(TexteRaison(98765), "erreur 98765");
  EXPECT_EQ(TexteRaison(-3), "erreur -3");
  EXPECT_EQ(TexteRaison(0), "erreur inconnue");
}

}  // namespace

// Expected tables, byte for byte, shared by the tests of the table and of the dialogue: small
// ones written out, and the rest built from their letters and their last column.
#pragma once

#include <cstdint>
#include <string>

inline constexpr char SANS_VARIABLE[] =
    " ----\n"
    "|    |\n"
    "|    |\n"
    "|  1 |\n"
    " ----\n";

inline constexpr char VARIABLE_SEULE[] =
    " ------\n"
    "| a    |\n"
    "|      |\n"
    "| 0  0 |\n"
    "| 1  1 |\n"
    " ------\n";

inline constexpr char NON[] =
    " ------\n"
    "| a    |\n"
    "|      |\n"
    "| 0  1 |\n"
    "| 1  0 |\n"
    " ------\n";

inline constexpr char TIERS_EXCLU[] =
    " ------\n"
    "| a    |\n"
    "|      |\n"
    "| 0  1 |\n"
    "| 1  1 |\n"
    " ------\n";

inline constexpr char ET[] =
    " --------\n"
    "| a b    |\n"
    "|        |\n"
    "| 0 0  0 |\n"
    "| 0 1  0 |\n"
    "| 1 0  0 |\n"
    "| 1 1  1 |\n"
    " --------\n";

inline constexpr char CAPITALE_AVANT[] =
    " --------\n"
    "| A a    |\n"
    "|        |\n"
    "| 0 0  0 |\n"
    "| 0 1  1 |\n"
    "| 1 0  0 |\n"
    "| 1 1  0 |\n"
    " --------\n";

inline constexpr char TROIS_VARIABLES[] =
    " ----------\n"
    "| a b c    |\n"
    "|          |\n"
    "| 0 0 0  0 |\n"
    "| 0 0 1  1 |\n"
    "| 0 1 0  0 |\n"
    "| 0 1 1  1 |\n"
    "| 1 0 0  0 |\n"
    "| 1 0 1  1 |\n"
    "| 1 1 0  1 |\n"
    "| 1 1 1  1 |\n"
    " ----------\n";

// The lines of the table over the letters, in order, each given to recevoir: the frame, the
// letters, the spacer, then row r spelling r in base 2, first letter most significant, and
// ending with valeur(r), a digit.
template <typename Valeur, typename Recevoir>
void LignesAttendues(const std::string& lettres, Valeur valeur, Recevoir recevoir) {
  const std::size_t n = lettres.size();
  const std::string bordure = " " + std::string(2 * n + 4, '-') + "\n";
  std::string ligne = "|";
  for (const char c : lettres) ligne += std::string(" ") + c;
  recevoir(bordure);
  recevoir(ligne + "    |\n");
  recevoir("|" + std::string(2 * n + 4, ' ') + "|\n");
  for (std::uint64_t r = 0; r < (std::uint64_t{1} << n); ++r) {
    ligne = "|";
    for (std::size_t k = n; k-- > 0;) ligne += (r >> k) & 1 ? " 1" : " 0";
    recevoir(ligne + "  " + valeur(r) + " |\n");
  }
  recevoir(bordure);
}

template <typename Valeur>
std::string TableAttendue(const std::string& lettres, Valeur valeur) {
  std::string table;
  LignesAttendues(lettres, valeur, [&](const std::string& ligne) { table += ligne; });
  return table;
}

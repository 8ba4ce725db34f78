// Expected tables, byte for byte, shared by the tests of the table and of the dialogue.
#pragma once

// Under the letters and a blank line, rows count up in binary: n variables give 2^n rows and
// borders of 2n + 4 dashes, so none still gives one row.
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

// From (a+!a): a repeated letter gets one column.
inline constexpr char TIERS_EXCLU[] =
    " ------\n"
    "| a    |\n"
    "|      |\n"
    "| 0  1 |\n"
    "| 1  1 |\n"
    " ------\n";

// Serves (a.b) and (b.a) alike, since columns follow character codes.
inline constexpr char ET[] =
    " --------\n"
    "| a b    |\n"
    "|        |\n"
    "| 0 0  0 |\n"
    "| 0 1  0 |\n"
    "| 1 0  0 |\n"
    "| 1 1  1 |\n"
    " --------\n";

// From (a.!A): case separates variables, so only A=0, a=1 gives 1.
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

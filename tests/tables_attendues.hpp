// Expected tables, byte for byte, shared by the tests of the table and of the dialogue.
#pragma once

inline constexpr char kSansVariable[] =
    " ----\n"
    "|    |\n"
    "|    |\n"
    "|  1 |\n"
    " ----\n";

inline constexpr char kVariableSeule[] =
    " ------\n"
    "| a    |\n"
    "|      |\n"
    "| 0  0 |\n"
    "| 1  1 |\n"
    " ------\n";

inline constexpr char kNon[] =
    " ------\n"
    "| a    |\n"
    "|      |\n"
    "| 0  1 |\n"
    "| 1  0 |\n"
    " ------\n";

inline constexpr char kTiersExclu[] =
    " ------\n"
    "| a    |\n"
    "|      |\n"
    "| 0  1 |\n"
    "| 1  1 |\n"
    " ------\n";

inline constexpr char kEt[] =
    " --------\n"
    "| a b    |\n"
    "|        |\n"
    "| 0 0  0 |\n"
    "| 0 1  0 |\n"
    "| 1 0  0 |\n"
    "| 1 1  1 |\n"
    " --------\n";

inline constexpr char kCapitaleAvant[] =
    " --------\n"
    "| A a    |\n"
    "|        |\n"
    "| 0 0  0 |\n"
    "| 0 1  1 |\n"
    "| 1 0  0 |\n"
    "| 1 1  0 |\n"
    " --------\n";

inline constexpr char kTroisVariables[] =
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

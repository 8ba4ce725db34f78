// Why a read or a write failed, said in the program's own French: the texts of the errno
// values that reading standard input or writing standard output can meet.
#pragma once

#include <string>

// The text of an errno value; "erreur <numero>" for one outside the table, "erreur inconnue"
// for 0.
std::string TexteRaison(int raison);

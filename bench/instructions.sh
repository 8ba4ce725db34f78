#!/usr/bin/env bash
# instructions.sh PROGRAMME: the instructions of a whole run of the program on the largest table,
# counted by callgrind (a figure the load of the machine does not move), against the figure kept
# in bench/instructions_du_pire_cas.txt. Fails when they are more than 2 % away from it either
# way: a change that moves the figure on purpose writes the new one in the same commit.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage : $0 PROGRAMME" >&2; exit 2; }
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null ||
  { echo "valgrind manque : bash outils/prerequis.sh mesurer l'installe" >&2; exit 2; }
attendues=$(cat bench/instructions_du_pire_cas.txt)
comptees=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" \
             <tests/bout_en_bout/seize_variables.entree 2>&1 >/dev/null |
           sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
[ -n "$comptees" ] || { echo "callgrind n'a rien compte" >&2; exit 1; }
ecart=$(awk -v c="$comptees" -v a="$attendues" 'BEGIN { printf "%+.2f", 100 * (c - a) / a }')
echo "instructions du pire cas : $comptees, pour $attendues attendues ($ecart %)"
if awk -v e="$ecart" 'BEGIN { exit !(e > 2 || e < -2) }'; then
  echo "a plus de 2 % du chiffre garde : si le changement est voulu, ecrire le nouveau dans" \
       "bench/instructions_du_pire_cas.txt" >&2
  exit 1
fi

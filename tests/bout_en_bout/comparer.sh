#!/bin/sh
# comparer.sh PROGRAMME ENTREE ATTENDU: runs the program on the input file and compares the
# bytes it writes with the expected file; the status must be 0 and nothing may be waited for.
set -u
sortie=$(mktemp)
trap 'rm -f "$sortie"' EXIT
timeout 10 "$1" <"$2" >"$sortie"
statut=$?
if [ "$statut" -ne 0 ]; then
  echo "statut de sortie $statut au lieu de 0"
  exit 1
fi
if ! cmp -s "$3" "$sortie"; then
  diff "$3" "$sortie"
  echo "la sortie differe de $3"
  exit 1
fi

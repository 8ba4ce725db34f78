#!/usr/bin/env bash
# valgrind.sh PROGRAMME: the program under valgrind's memcheck on a dialogue of 10 cycles and
# of 2,000: no error, no leak, and the same bytes in use at exit after both, so nothing grows
# with the cycles. Skipped (status 77) when valgrind is missing.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage : $0 PROGRAMME" >&2; exit 2; }
programme=$1
# shellcheck source=../commun.sh
. "$(dirname "$0")/../commun.sh"
exiger valgrind valgrind
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

en_usage() {  # en_usage CYCLES: the bytes in use at exit after that many cycles
  for ((i = 0; i < $1; i++)); do
    if ((i % 2)); then printf '((a.b)+!(c.d))\no\n'; else printf '(a+(b.\no\n'; fi
  done >"$dossier/entree"
  echo n >>"$dossier/entree"
  valgrind --error-exitcode=1 --leak-check=full --log-file="$dossier/rapport" \
    "$programme" <"$dossier/entree" >/dev/null ||
    { echo "ECHEC : valgrind signale des erreurs apres $1 cycles" >&2; cat "$dossier/rapport" >&2
      exit 1; }
  grep -o 'in use at exit: [0-9,]* bytes' "$dossier/rapport" | tr -dc 0-9
}

peu=$(en_usage 10)
beaucoup=$(en_usage 2000)
echo "en usage a la sortie : $peu octets apres 10 cycles, $beaucoup apres 2000"
[ -n "$peu" ] || { echo "ECHEC : valgrind ne donne pas la memoire en usage"; exit 1; }
[ "$peu" = "$beaucoup" ] || { echo "ECHEC : la memoire en usage croit avec les cycles"; exit 1; }

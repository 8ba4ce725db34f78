#!/usr/bin/env bash
# bloc.sh NOM [README]: prints the commands of the README's block NOM, the fenced block that
# follows the line <!-- bloc NOM -->. CI and outils/machine_neuve.sh run these blocks as they
# stand, so what the README tells a newcomer to type is what is checked.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage : $0 NOM [README]" >&2; exit 2; }
readme=${2:-$(dirname "$0")/../README.md}
bloc=$(awk -v marque="<!-- bloc $1 -->" '
  $0 == marque { trouve = 1; next }
  trouve && /^```/ { if (dedans) exit; dedans = 1; next }
  dedans { print }' "$readme")
[ -n "$bloc" ] || { echo "le README n'a pas de bloc $1" >&2; exit 1; }
printf '%s\n' "$bloc"

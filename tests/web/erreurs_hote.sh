#!/usr/bin/env bash
# erreurs_hote.sh SOURCES: the failures that the runner under node hands the program, by their
# place in web/executer.js, are those that src/console.cpp reads back, in the same order.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage : $0 DOSSIER_DES_SOURCES" >&2; exit 2; }
programme=$(sed -n 's/.*ERREURS_HOTE\[\] = {\(.*\)};.*/\1/p' "$1/src/console.cpp" | tr -d ' ')
hote=$(sed -n "s/.*const ERREURS = \[\(.*\)\];.*/\1/p" "$1/web/executer.js" | tr -d " '")
[ -n "$programme" ] && [ "$programme" = "$hote" ] && exit 0
echo "ECHEC : le programme lit ($programme), l'hote donne ($hote)"
exit 1

#!/bin/sh
# comparer.sh PROGRAMME ENTREE ATTENDU: runs the program on the input file and compares the
# bytes it writes with the expected file, or with the checksum it holds when its name ends in
# .sha256 (for outputs too large to keep); the status must be 0 and nothing may be waited for.
# With EVALBOOL_FINS_DE_LIGNE=crlf (a Windows program), every line end must be CR LF, and the
# output is compared once they are made LF.
set -u
[ $# -eq 3 ] || { echo "usage : $0 PROGRAMME ENTREE ATTENDU" >&2; exit 2; }
# shellcheck source=../commun.sh
. "$(dirname "$0")/../commun.sh"
sortie=$(mktemp)
trap 'rm -f "$sortie"' EXIT
timeout 20 "$1" <"$2" >"$sortie"
statut=$?
if [ "$statut" -ne 0 ]; then
  echo "statut de sortie $statut au lieu de 0"
  exit 1
fi
if [ "${EVALBOOL_FINS_DE_LIGNE:-lf}" = crlf ] && lf_seul "$sortie"; then
  echo "une fin de ligne n'est pas CR LF"
  exit 1
fi
en_lf "$sortie"
case $3 in
  *.sha256)
    somme=$(sha256sum <"$sortie" | cut -d' ' -f1)
    if [ "$somme" != "$(cat "$3")" ]; then
      echo "la sortie ($(wc -c <"$sortie") octets, sha256 $somme) differe de $3"
      exit 1
    fi
    ;;
  *)
    if ! cmp -s "$3" "$sortie"; then
      diff "$3" "$sortie"
      echo "la sortie differe de $3"
      exit 1
    fi
    ;;
esac

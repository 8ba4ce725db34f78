#!/usr/bin/env bash
# entree_en_echec.sh PROGRAMME CAS: the program when reading its standard input fails. In each
# case the prompt's line is closed, one line goes to standard error and the status is 1.
#   dossier         - standard input is a directory
#   ferme           - standard input is closed
#   non_bloquante   - a non-blocking pipe whose bytes come half a second late
# With EVALBOOL_FINS_DE_LIGNE=crlf, the Windows program under wine: the C library gives the
# reason EINVAL, "argument invalide", for the first two, and wine waits for the bytes of a
# non-blocking pipe, which Windows does not have, so that the dialogue then goes on as usual. With
# EVALBOOL_HOTE_PEUT_ATTENDRE=oui (the web build under node), either outcome: node 20 reports
# the pipe's EAGAIN, Debian 12's node 18 waits for the bytes as wine does.
set -u
# shellcheck source=../commun.sh
. "$(dirname "$0")/../commun.sh"
windows=false
[ "${EVALBOOL_FINS_DE_LIGNE:-lf}" = crlf ] && windows=true
[ $# -eq 2 ] || { echo "usage : $0 PROGRAMME CAS" >&2; exit 2; }
programme=$1
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
prefixe="evalbool : erreur de lecture sur l'entree standard : "
case $2 in
  dossier) timeout 10 "$programme" <. >"$dossier/sortie" 2>"$dossier/diagnostic" ;;
  ferme) timeout 10 "$programme" <&- >"$dossier/sortie" 2>"$dossier/diagnostic" ;;
  non_bloquante)
    exiger python3 python3
    { sleep 0.5; printf '(a.b)\nn\n'; } |
      timeout 10 python3 -c \
        'import os, sys; os.set_blocking(0, False); os.execv(sys.argv[1], sys.argv[1:])' \
        "$programme" >"$dossier/sortie" 2>"$dossier/diagnostic"
    ;;
  *)
    echo "cas inconnu : $2"
    exit 2
    ;;
esac
statut=$?
declare -A raisons=([dossier]="c'est un dossier" [ferme]="descripteur de fichier invalide"
  [non_bloquante]="rien de pret sur un descripteur non bloquant")
# The dialogue went on as usual once its bytes came.
attendu() {
  [ "$statut" -eq 0 ] && [ ! -s "$dossier/diagnostic" ] && grep -qx '| 1 1  1 |' "$dossier/sortie"
}
if [ "$2" = non_bloquante ] && [ "${EVALBOOL_HOTE_PEUT_ATTENDRE:-non}" = oui ] && attendu; then
  exit 0
fi
if $windows; then
  raisons=([dossier]="argument invalide" [ferme]="argument invalide")
  en_lf "$dossier/sortie" "$dossier/diagnostic"
  if [ "$2" = non_bloquante ]; then
    attendu && exit 0
    echo "statut $statut ; le dialogue n'a pas attendu ses octets :"
    cat "$dossier/diagnostic" "$dossier/sortie"
    exit 1
  fi
fi
[ "$statut" -eq 1 ] || { echo "statut $statut au lieu de 1"; exit 1; }
printf '%s\n' "$prefixe${raisons[$2]}" | cmp -s - "$dossier/diagnostic" || {
  echo "erreur standard inattendue :"
  cat "$dossier/diagnostic"
  exit 1
}
printf "*** Evaluation d'expressions booleennes ***\n\nEntrer l'expression a evaluer : \n" |
  cmp -s - "$dossier/sortie" || {
  echo "sortie inattendue :"
  cat "$dossier/sortie"
  exit 1
}

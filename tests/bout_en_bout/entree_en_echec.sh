#!/usr/bin/env bash
# entree_en_echec.sh PROGRAMME CAS: the program when reading its standard input fails. In each
# case the prompt's line is closed, one line goes to standard error and the status is 1.
#   dossier         - standard input is a directory
#   ferme           - standard input is closed
#   non_bloquante   - a non-blocking pipe whose bytes come half a second late
set -u
programme=$1
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
prefixe="evalbool : erreur de lecture sur l'entree standard : "
case $2 in
  dossier) timeout 10 "$programme" <. >"$dossier/sortie" 2>"$dossier/diagnostic" ;;
  ferme) timeout 10 "$programme" <&- >"$dossier/sortie" 2>"$dossier/diagnostic" ;;
  non_bloquante)
    if ! command -v python3 >/dev/null; then
      echo "python3 manque (paquet Debian python3) : cas non essaye"
      exit 77
    fi
    { sleep 0.5; printf '(a.b)\nn\n'; } |
      timeout 10 python3 -c 'import os, sys; os.set_blocking(0, False); os.execv(sys.argv[1], sys.argv[1:])' \
        "$programme" >"$dossier/sortie" 2>"$dossier/diagnostic"
    ;;
  *)
    echo "cas inconnu : $2"
    exit 2
    ;;
esac
statut=$?
declare -A raisons=([dossier]="Is a directory" [ferme]="Bad file descriptor"
  [non_bloquante]="Resource temporarily unavailable")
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

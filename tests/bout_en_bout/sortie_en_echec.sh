#!/usr/bin/env bash
# sortie_en_echec.sh PROGRAMME CAS: the program when its standard output fails.
#   plein          - output to /dev/full: one line on standard error, status 1
#   ferme          - standard output closed: one line on standard error, status 1
#   non_bloquante  - a non-blocking pipe whose reader waits a second: the write that finds it
#                    full fails as a read that finds nothing does, one line, status 1; wine,
#                    whose Windows pipes have no such mode, may wait for the reader instead,
#                    and so may node with EVALBOOL_HOTE_PEUT_ATTENDRE=oui: the dialogue then
#                    goes on as usual
#   tube           - the reader goes away: the program ends quietly on SIGPIPE; a Windows program
#                    (EVALBOOL_FINS_DE_LIGNE=crlf), which has no such signal, reports the
#                    failed write with status 1, the reason being whatever its C library makes
#                    of it; with EVALBOOL_SIGPIPE=non (a program under node, which ignores the
#                    signal), the failed write is reported with its reason, a broken pipe
set -u
# shellcheck source=../commun.sh
. "$(dirname "$0")/../commun.sh"
[ $# -eq 2 ] || { echo "usage : $0 PROGRAMME CAS" >&2; exit 2; }
programme=$1
diagnostic=$(mktemp)
trap 'rm -f "$diagnostic" "$diagnostic.sortie"' EXIT
# attendu STATUT LIGNE [LIGNES]: the status, and standard error as LIGNES lines (1 by default)
# matching the pattern LIGNE.
attendu() {
  local statut=$1 ligne=$2
  en_lf "$diagnostic"
  if [ "$reel" -ne "$statut" ]; then
    echo "statut $reel au lieu de $statut"
    exit 1
  fi
  # shellcheck disable=SC2053 # LIGNE is a pattern
  if [[ "$(cat "$diagnostic")" != $ligne ]] || [ "$(wc -l <"$diagnostic")" -ne "${3:-1}" ]; then
    echo "erreur standard inattendue :"
    cat "$diagnostic"
    exit 1
  fi
}
prefixe="evalbool : erreur d'ecriture sur la sortie standard : "
case $2 in
  plein)
    printf '(a.b)\nn\n' | timeout 10 "$programme" >/dev/full 2>"$diagnostic"
    reel=$?
    attendu 1 "${prefixe}plus de place sur le peripherique"
    ;;
  ferme)
    printf '(a.b)\nn\n' | timeout 10 "$programme" >&- 2>"$diagnostic"
    reel=$?
    attendu 1 "${prefixe}descripteur de fichier invalide"
    ;;
  non_bloquante)
    exiger python3 python3
    # The largest table, some 2.5 MB, is 40 times what the pipe holds.
    timeout 10 python3 -c \
      'import os, sys; os.set_blocking(1, False); os.execv(sys.argv[1], sys.argv[1:])' \
      "$programme" <"$(dirname "$0")/seize_variables.entree" 2>"$diagnostic" |
      { sleep 1; cat >"$diagnostic.sortie"; }
    reel=${PIPESTATUS[0]}
    # A host that waits for the reader (wine; with EVALBOOL_HOTE_PEUT_ATTENDRE=oui, node):
    # the dialogue went on as usual.
    if [ "$reel" -eq 0 ] && { [ "${EVALBOOL_FINS_DE_LIGNE:-lf}" = crlf ] ||
                              [ "${EVALBOOL_HOTE_PEUT_ATTENDRE:-non}" = oui ]; }; then
      attendu 0 "" 0
      grep -q '| 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1  1 |' "$diagnostic.sortie" ||
        { echo "la table n'est pas arrivee entiere"; exit 1; }
    else
      attendu 1 "${prefixe}rien de pret sur un descripteur non bloquant"
    fi
    ;;
  tube)
    # The largest table, some 2.5 MB, into a reader that takes one byte.
    timeout 10 "$programme" <"$(dirname "$0")/seize_variables.entree" 2>"$diagnostic" |
      head -c 1 >/dev/null
    reel=${PIPESTATUS[0]}
    if [ "${EVALBOOL_FINS_DE_LIGNE:-lf}" = crlf ]; then
      attendu 1 "$prefixe*"
    elif [ "${EVALBOOL_SIGPIPE:-oui}" = non ]; then
      attendu 1 "${prefixe}tube ferme par son lecteur"
    else
      attendu $((128 + 13)) "" 0
    fi
    ;;
  *)
    echo "cas inconnu : $2"
    exit 2
    ;;
esac

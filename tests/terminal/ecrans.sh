#!/usr/bin/env bash
# ecrans.sh PROGRAMME: runs the program in a real terminal (tmux, 80 columns by 25 rows), types
# as a person would and checks the screens: the table, the cleared screen after 'o', a
# malformed expression, the exit status after 'n', and the end of input typed at the prompt
# and behind a text. Each screen is printed as captured.
# Skipped (status 77) when tmux is missing.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage : $0 PROGRAMME" >&2; exit 2; }
programme=$1

# shellcheck source=../commun.sh
. "$(dirname "$0")/../commun.sh"
exiger tmux tmux

serveur="evalbool-ecrans-$$"
tm() { tmux -L "$serveur" -f /dev/null "$@"; }
dossier=$(mktemp -d)
trap 'tm kill-server 2>/dev/null || true; rm -rf "$dossier"' EXIT

echec() {
  echo "ECHEC : $1"
  echo "--- ecran ---"
  tm capture-pane -p -t essai 2>/dev/null || true
  exit 1
}

# Polls the command given until it succeeds; 30 s at most, since wine may take several seconds
# to start a Windows program.
sonder() {
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
ligne_vaut() { [ "$(ligne "$1")" = "$2" ]; }
# Waits until row $1 (from 1) of the screen reads $2 exactly.
attendre() { sonder ligne_vaut "$1" "$2" || echec "la ligne $1 n'est pas devenue \"$2\""; }
ecran() { tm capture-pane -p -t essai; }
ligne() { ecran | sed -n "${1}p"; }
curseur() { tm display-message -p -t essai '#{cursor_x},#{cursor_y}'; }

verifier() {  # verifier ROW TEXT
  [ "$(ligne "$1")" = "$2" ] || echec "ligne $1 : \"$(ligne "$1")\" au lieu de \"$2\""
}
verifier_curseur() {  # verifier_curseur COLUMN ROW, both from 1
  [ "$(curseur)" = "$(($1 - 1)),$(($2 - 1))" ] ||
    echec "curseur en $(curseur) (depuis 0) au lieu de colonne $1, ligne $2"
}
montrer() { echo "--- $1 ---"; ecran; }

banniere="*** Evaluation d'expressions booleennes ***"
invite="Entrer l'expression a evaluer : "
question="Nouvelle expression (o/n) ? "

# Starts the program in a new session "essai", the one before it gone. The exit status is
# noted by the shell that runs the program: tmux cannot always reap it itself, for instance
# under a test driver that leaves SIGCHLD blocked.
demarrer() {
  tm kill-session -t essai 2>/dev/null || true
  rm -f "$dossier/statut"
  tm new-session -d -s essai -x 80 -y 25 \
    "$(printf '%q' "$programme"); echo \$? >$(printf '%q' "$dossier/statut"); sleep 60"
  attendre 3 "${invite% }"
}
# Waits for the program to end, and checks that it ended with status 0.
fini() {
  sonder test -s "$dossier/statut" || echec "le programme ne s'est pas termine $1"
  statut=$(cat "$dossier/statut")
  echo "--- $1 : statut de sortie $statut ---"
  [ "$statut" = 0 ] || echec "statut de sortie $statut au lieu de 0"
}

demarrer

tm send-keys -t essai '(a.b)' Enter
attendre 16 "${question% }"
montrer "apres (a.b)"
verifier 1 "$banniere"
verifier 2 ""
verifier 3 "${invite}(a.b)"
verifier 4 ""
verifier 5 ""
verifier 6 "Table de verite :"
verifier 7 " --------"
verifier 8 "| a b    |"
verifier 9 "|        |"
verifier 10 "| 0 0  0 |"
verifier 11 "| 0 1  0 |"
verifier 12 "| 1 0  0 |"
verifier 13 "| 1 1  1 |"
verifier 14 " --------"
verifier 15 ""
verifier_curseur $((${#question} + 1)) 16

tm send-keys -t essai 'o' Enter
attendre 16 ""
attendre 3 "${invite% }"
montrer "apres o"
verifier 1 "$banniere"
verifier 2 ""
for rang in $(seq 4 25); do verifier "$rang" ""; done
verifier_curseur $((${#invite} + 1)) 3

tm send-keys -t essai '(a+b' Enter
attendre 6 "${question% }"
montrer "apres (a+b"
verifier 1 "$banniere"
verifier 3 "${invite}(a+b"
verifier 4 ""
verifier 5 "Expression incorrecte"
verifier_curseur $((${#question} + 1)) 6

tm send-keys -t essai 'n' Enter
fini "apres n"

# The end of input, typed as a terminal's user does: Ctrl-D. Not for the Windows program: in
# wine's console drawn in a terminal, Ctrl-Z then Enter reaches it as a mere line end (tried
# here), so no key ends its input there; the reader's tests cover that end on both systems.
[ "${EVALBOOL_FINS_DE_LIGNE:-lf}" = lf ] || exit 0

# On an empty line, the end of input ends the program at once: the prompt's line is closed.
demarrer
tm send-keys -t essai C-d
fini "apres Ctrl-D a l'invite"
montrer "apres Ctrl-D a l'invite"
verifier 3 "${invite% }"
verifier 4 ""

# Typed without Enter, a text is handed over by the first Ctrl-D; the second is the end of
# input, which ends the word: the table, the question and the end follow without more keys.
demarrer
tm send-keys -t essai '(a.b)' C-d
sleep 0.3
[ ! -s "$dossier/statut" ] || echec "le programme a fini au premier Ctrl-D"
verifier 5 ""
tm send-keys -t essai C-d
fini "apres (a.b) et deux Ctrl-D"
montrer "apres (a.b) et deux Ctrl-D"
verifier 3 "${invite}(a.b)"
verifier 5 "Table de verite :"
verifier 12 "| 1 1  1 |"
verifier 14 ""
verifier 15 "${question% }"

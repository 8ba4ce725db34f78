#!/usr/bin/env bash
# pendant_wine.sh COMMANDE...: runs COMMANDE while a wine program of the user's own waits at its
# prompt, as a user's would while the Windows tests run: build-windows/evalbool.exe in the
# default wine prefix, on a pipe held open. Once COMMANDE is done, the program is given (a.b)
# and n, and must write the table: the tests, which run in a prefix and a wine server of their
# own, must have left it be. Fails as COMMANDE does, or when the program did not wait at its
# prompt within 120 s, or was stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage : $0 COMMANDE..." >&2; exit 2; }
brouillon=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$brouillon"' EXIT

mkfifo "$brouillon/entree"
exec 3<>"$brouillon/entree"  # held open here, so that the program waits and writes never block
WINEDEBUG=-all wine build-windows/evalbool.exe <"$brouillon/entree" \
  >"$brouillon/utilisateur.txt" 2>&1 3>&- &
utilisateur=$!
for _ in $(seq 120); do
  grep -q "Entrer l'expression" "$brouillon/utilisateur.txt" && break
  kill -0 "$utilisateur" 2>/dev/null || break
  sleep 1
done
if ! grep -q "Entrer l'expression" "$brouillon/utilisateur.txt"; then
  echo "le programme Windows de l'utilisateur n'a pas montre son invite sous wine en 120 s :" >&2
  cat "$brouillon/utilisateur.txt" >&2
  exit 1
fi

"$@" 3>&-

printf '(a.b)\nn\n' >&3
exec 3>&-
wait "$utilisateur" || true
if ! grep -q '| 1 1  1 |' "$brouillon/utilisateur.txt"; then
  echo "les essais Windows ont arrete un programme wine de l'utilisateur :" >&2
  cat "$brouillon/utilisateur.txt" >&2
  exit 1
fi

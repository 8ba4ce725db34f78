#!/usr/bin/env bash
# zip_web.sh BUILD VERSION: the ZIP of the web version holds one folder with exactly the page,
# its script, the program, the terminal library and both licences; the program in it runs.
# Skipped (status 77) when unzip is missing.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage : $0 DOSSIER_DE_CONSTRUCTION VERSION" >&2; exit 2; }
build=$(realpath "$1")
version=$2
. "$(dirname "$0")/../commun.sh"
exiger unzip unzip
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echec() { echo "ECHEC : $1"; exit 1; }

deballer "$build" "evalbool-$version-web.zip" "$dossier"
site="$dossier/contenu/evalbool-$version-web"
attendus="LICENSE-xterm.txt LICENSE.txt evalbool.js index.html page.js xterm.css xterm.js "
[ "$(ls "$dossier/contenu" | tr '\n' ' ')" = "evalbool-$version-web " ] || echec "le ZIP n'a pas un seul dossier"
[ "$(cd "$site" && ls | sort | tr '\n' ' ')" = "$attendus" ] || echec "le site ne contient pas exactement $attendus"
grep -q 'xterm' "$site/LICENSE-xterm.txt" || echec "LICENSE-xterm.txt n'est pas la licence du terminal"

printf '(a.b)\nn\n' | node --no-experimental-fetch "$build/executer.js" "$site/evalbool.js" |
  grep -qx '| 1 1  1 |' || echec "le programme du ZIP ne donne pas la table de (a.b)"

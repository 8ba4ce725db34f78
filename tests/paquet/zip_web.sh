#!/usr/bin/env bash
# zip_web.sh BUILD VERSION: the ZIP of the web version holds one folder with exactly the page
# (its style inside it) and its scripts, the program and its WebAssembly, the manifest, the
# icons, the offline worker and the licence; the program in it runs.
# Skipped (status 77) when unzip is missing.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage : $0 DOSSIER_DE_CONSTRUCTION VERSION" >&2; exit 2; }
build=$(realpath "$1")
version=$2
# shellcheck source=../commun.sh
. "$(dirname "$0")/../commun.sh"
exiger unzip unzip
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

deballer "$build" "evalbool-$version-web.zip" "$dossier"
site="$dossier/contenu/evalbool-$version-web"
# The files the build made the site of, as it lists them.
attendus=$(LC_ALL=C sort "$build/fichiers_du_site.txt" | tr '\n' ' ')
[ "$(noms "$dossier/contenu")" = "evalbool-$version-web " ] ||
  echec "le ZIP n'a pas un seul dossier"
[ "$(noms "$site")" = "$attendus" ] || echec "le site ne contient pas exactement $attendus"
cmp -s "$site/LICENSE.txt" "$(dirname "$0")/../../LICENSE" ||
  echec "LICENSE.txt n'est pas la licence du projet"
grep -q "evalbool-$version" "$site/hors_ligne.js" ||
  echec "le cache hors ligne ne porte pas la version"

printf '(a.b)\nn\n' | node --no-experimental-fetch "$build/executer.js" "$site" |
  grep -qx '| 1 1  1 |' || echec "le programme du ZIP ne donne pas la table de (a.b)"

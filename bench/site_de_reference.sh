#!/usr/bin/env bash
# site_de_reference.sh COMMIT DOSSIER: builds the web site of that commit of this repository, as
# its own README's web block builds it (npm ci, the web preset), into DOSSIER/site, to measure
# the page beside it; nothing is done when DOSSIER/site is there already. The build is made in a
# scratch clone, removed afterwards.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage : $0 COMMIT DOSSIER" >&2; exit 2; }
commit=$1
dossier=$(realpath -m "$2")
[ -f "$dossier/site/index.html" ] && exit 0
depot=$(cd "$(dirname "$0")/.." && pwd)
brouillon=$(mktemp -d)
trap 'rm -rf "$brouillon"' EXIT
git clone --quiet --no-checkout "$depot" "$brouillon/source"
git -C "$brouillon/source" checkout --quiet "$commit"
(
  cd "$brouillon/source"
  npm ci --no-audit --no-fund >/dev/null
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)" --target evalbool_site >/dev/null
)
mkdir -p "$dossier"
rm -rf "$dossier/site"
cp -r "$brouillon/source/build-web/site" "$dossier/site"
echo "site de $commit : $dossier/site"

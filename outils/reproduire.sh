#!/usr/bin/env bash
# reproduire.sh [COMMIT]: builds the Debian package, the Windows ZIP and the web ZIP of COMMIT
# (HEAD by default) twice, in two scratch folders of different names, the second later, under
# another umask and time zone, and prints their SHA-256; fails unless both builds give the same
# files. Needs what outils/prerequis.sh brings with empaqueter, windows and web.
set -euo pipefail
[ $# -le 1 ] || { echo "usage : $0 [COMMIT]" >&2; exit 2; }
racine=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$racine" rev-parse "${1:-HEAD}")
brouillon=$(mktemp -d)
trap 'rm -rf "$brouillon"' EXIT

# construire DOSSIER: the three packages of the commit, built in DOSSIER, copied to DOSSIER/paquets.
construire() {
  local dossier=$1
  git clone -q --no-checkout "$racine" "$dossier"
  git -C "$dossier" checkout -q "$commit"
  (
    cd "$dossier"
    echo "construction dans $dossier"
    cmake --preset normal -DEVALBOOL_TESTS=OFF >/dev/null
    cmake --build --preset normal -j "$(nproc)" >/dev/null
    (cd build && cpack -G DEB >/dev/null)
    cmake --preset windows -DEVALBOOL_TESTS=OFF >/dev/null
    cmake --build --preset windows -j "$(nproc)" >/dev/null
    (cd build-windows && cpack -G ZIP >/dev/null)
    npm ci --no-audit --no-fund --silent
    cmake --preset web >/dev/null
    cmake --build --preset web -j "$(nproc)" >/dev/null
    (cd build-web && cpack -G ZIP >/dev/null)
    mkdir paquets
    cp build/evalbool_*.deb build-windows/evalbool-*.zip build-web/evalbool-*.zip paquets/
  )
}

construire "$brouillon/premiere"
sleep 2  # another second for every time stamp
(umask 0002 && TZ=Pacific/Auckland construire "$brouillon/seconde-construction")
(cd "$brouillon/premiere/paquets" && sha256sum -- *) >"$brouillon/premiere.sha256"
(cd "$brouillon/seconde-construction/paquets" && sha256sum -- *) >"$brouillon/seconde.sha256"
echo "commit $commit"
echo "premiere construction :" && cat "$brouillon/premiere.sha256"
echo "seconde construction :" && cat "$brouillon/seconde.sha256"
if ! diff "$brouillon/premiere.sha256" "$brouillon/seconde.sha256"; then
  echo "ECHEC : les deux constructions donnent des paquets differents" >&2
  exit 1
fi
echo "les deux constructions donnent les memes paquets"

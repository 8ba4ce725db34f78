#!/usr/bin/env bash
# lintian.sh BUILD [durci]: the Debian package of the build passes lintian, pedantic tags
# included, with no error and no warning, and for the hardened build (durci) no hardening tag;
# the other tags are printed. Skipped (status 77) when lintian is missing.
set -euo pipefail
{ [ $# -ge 1 ] && [ $# -le 2 ]; } ||
  { echo "usage : $0 DOSSIER_DE_CONSTRUCTION [durci]" >&2; exit 2; }
build=$(realpath "$1")
# shellcheck source=../commun.sh
. "$(dirname "$0")/../commun.sh"
exiger lintian lintian
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
(cd "$dossier" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
rapport=$(lintian --pedantic --info --display-info "$dossier"/evalbool_*.deb 2>&1 |
  grep -v '^running with root privileges' || true)
echo "$rapport"
if grep -qE '^[EW]: ' <<<"$rapport"; then
  echo "ECHEC : lintian signale des erreurs ou des avertissements"
  exit 1
fi
if [ "${2:-}" = durci ] && grep -qE '^[A-Z]: [^ ]+ hardening-' <<<"$rapport"; then
  echo "ECHEC : lintian trouve le programme insuffisamment durci"
  exit 1
fi

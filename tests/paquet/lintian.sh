#!/usr/bin/env bash
# lintian.sh BUILD: the Debian package of the build passes lintian with no error and no
# warning; its informational tags are printed. Skipped (status 77) when lintian is missing.
set -euo pipefail
build=$1
. "$(dirname "$0")/../commun.sh"
exiger lintian lintian
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
(cd "$dossier" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
rapport=$(lintian --info --display-info "$dossier"/evalbool_*.deb 2>&1 | grep -v '^running with root privileges' || true)
echo "$rapport"
if grep -qE '^[EW]: ' <<<"$rapport"; then
  echo "ECHEC : lintian signale des erreurs ou des avertissements"
  exit 1
fi

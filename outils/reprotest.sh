#!/usr/bin/env bash
# reprotest.sh: builds the Debian package twice with Debian's reprotest, the second build under
# another build path, time, time zone, locale, umask, environment, home and number of CPUs, and
# fails when the two packages differ (diffoscope then shows where). The source is a clone of
# the commit checked out, as CI sees it.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v reprotest >/dev/null ||
  { echo "reprotest manque : bash outils/prerequis.sh reproduire l'installe" >&2; exit 2; }
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
git clone -q . "$dossier/source"
construire='cmake -S . -B construction -DCMAKE_BUILD_TYPE=Release -DEVALBOOL_TESTS=OFF >/dev/null'
construire="$construire && cmake --build construction -j >/dev/null"
construire="$construire && (cd construction && cpack -G DEB >/dev/null)"
reprotest --vary=-all,+build_path,+time,+timezone,+locales,+umask,+environment,+home,+num_cpus \
  --store-dir "$dossier/resultats" -c "$construire" "$dossier/source" 'construction/*.deb'

#!/usr/bin/env bash
# Times the web build's program on the largest table (16 variables) under node, beside the same
# build on an input that ends at once (node's start and the module's instantiation), and beside
# the native program, all to /dev/null; prints the program's own time under node (the difference
# of the medians) against the native one. Then the page's own figures in headless Chromium, at
# full speed and slowed four times (bench/mesurer_web.js): first prompt, largest table, a 2 MB
# paste and the memory over 300 sessions, and the first prompt of the terminal alone; with
# REFERENCE set to the site folder of another build (build-web/site of another checkout), both
# pages side by side in the same run. Last, the first prompt and the largest table in Chromium,
# Firefox ESR and WebKitGTK, each beside the terminal alone, at full speed and held to a quarter
# of a core (bench/mesurer_moteurs.js).
#
#   bash bench/mesurer_web.sh     after cmake --build --preset web and a native build in build/
set -euo pipefail
cd "$(dirname "$0")/.."
command -v hyperfine >/dev/null ||
  { echo "hyperfine manque : bash outils/prerequis.sh mesurer l'installe" >&2; exit 1; }
{ [ -x build-web/evalbool-node ] && [ -x build/evalbool ]; } ||
  { echo "construire d'abord build-web (preset web) et build" >&2; exit 1; }
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
cp tests/bout_en_bout/seize_variables.entree "$dossier/seize"
: >"$dossier/vide"
build-web/evalbool-node <"$dossier/seize" | cmp - <(build/evalbool <"$dossier/seize")
hyperfine --style none --warmup 3 --runs "${RUNS:-30}" --export-json "$dossier/temps.json" \
  "build-web/evalbool-node < $dossier/seize" "build-web/evalbool-node < $dossier/vide" \
  "build/evalbool < $dossier/seize" >/dev/null
python3 - "$dossier/temps.json" <<'PY'
import json, statistics, sys
m = [statistics.median(r["times"]) * 1000 for r in json.load(open(sys.argv[1]))["results"]]
print(f"sous node : {m[0]:.1f} ms, dont demarrage {m[1]:.1f} ms : programme {m[0] - m[1]:.1f} ms")
print(f"natif : {m[2]:.1f} ms ; rapport {(m[0] - m[1]) / m[2]:.1f}")
PY
RUNS="${TOURS:-7}" node bench/mesurer_web.js build-web/site ${REFERENCE:+"$REFERENCE"}
# The first prompt and the largest table in the three engines, each beside the terminal alone.
if command -v xvfb-run >/dev/null; then
  RUNS="${TOURS_MOTEURS:-5}" xvfb-run -a node bench/mesurer_moteurs.js build-web/site
else
  echo "xvfb-run manque (paquet Debian xvfb) : les trois moteurs ne sont pas mesures" >&2
fi

#!/usr/bin/env bash
# Times the web build's program on the largest table (16 variables) under node, beside the same
# build on an input that ends at once (node's start and the module's instantiation), and beside
# the native program, all to /dev/null; prints the program's own time under node (the difference
# of the medians) against the native one. Then the page in Chromium, Firefox ESR and WebKitGTK,
# beside REFERENCE (the site folder of another build; by default eabe028's, built from git) and
# beside a bare page, at full speed and held to a quarter of a core: the first screen, the first
# table typed ahead and of a link, the largest table and the memory after it, the first screen
# on a slow network, the site's bytes (bench/mesurer_moteurs.js). Then, in Chromium, a 2 MB
# paste and the memory of the page's renderer over 300 sessions beside the reference
# (bench/mesurer_web.js). Last, in Chromium and Firefox, how long after Enter the table's rows
# are in the accessibility tree (tests/web/lecteur_d_ecran, in a desktop of its own).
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
# The three engines' figures, each beside the reference and the bare page.
if command -v xvfb-run >/dev/null; then
  RUNS="${TOURS_MOTEURS:-5}" xvfb-run -a node bench/mesurer_moteurs.js build-web/site \
    ${REFERENCE:+"$REFERENCE"}
else
  echo "xvfb-run manque (paquet Debian xvfb) : les trois moteurs ne sont pas mesures" >&2
fi
RUNS="${TOURS:-3}" node bench/mesurer_web.js build-web/site ${REFERENCE:+"$REFERENCE"}
for navigateur in chromium firefox; do
  echo "arbre d'accessibilite, $navigateur :"
  bash tests/web/lecteur_d_ecran/bureau.sh /usr/bin/python3 \
    tests/web/lecteur_d_ecran/lecteur_d_ecran.py delais "$navigateur" build-web/site |
    grep '^rangees'
done

#!/usr/bin/env bash
# delais.sh DOSSIER...: every test of each configured build folder has a timeout of its own, so
# that a test that loops fails in its own time and names itself instead of holding the run
# until CI's end. Says each test without one, then fails.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage : $0 DOSSIER_DE_CONSTRUCTION..." >&2; exit 2; }
statut=0
for dossier in "$@"; do
  sans=$(ctest --test-dir "$dossier" --show-only=json-v1 | python3 -c '
import json, sys
for essai in json.load(sys.stdin)["tests"]:
    noms = {p["name"] for p in essai.get("properties", [])}
    if "TIMEOUT" not in noms:
        print(essai["name"])')
  if [ -n "$sans" ]; then
    echo "essais de $dossier sans delai (TIMEOUT) :"$'\n'"$sans" >&2
    statut=1
  fi
done
exit "$statut"

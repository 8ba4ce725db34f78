#!/usr/bin/env bash
# couverture.sh: the line and branch coverage of src/ by the whole suite, from gcov's counters
# as gcovr reads them, file by file and in all; a figure to read, not a gate. Builds and runs
# the couverture preset. Needs gcovr (bash outils/prerequis.sh mesurer).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v gcovr >/dev/null ||
  { echo "gcovr manque : bash outils/prerequis.sh mesurer l'installe" >&2; exit 2; }
cmake --preset couverture >/dev/null
cmake --build --preset couverture -j "$(nproc)" >/dev/null
find build-couverture -name '*.gcda' -delete
ctest --preset couverture -j "$(nproc)" >/dev/null
for mesure in lignes branches; do
  option=()
  [ "$mesure" = lignes ] || option=(--branches)
  echo "couverture de src/ : $mesure"
  gcovr --root . --filter 'src/' "${option[@]}" build-couverture
done

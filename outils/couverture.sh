#!/usr/bin/env bash
# couverture.sh: the line and branch coverage of src/ by the whole suite, from gcov's counters,
# file by file and in all; a figure to read, not a gate. Builds and runs the couverture preset.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset couverture >/dev/null
cmake --build --preset couverture -j "$(nproc)" >/dev/null
find build-couverture -name '*.gcda' -delete
ctest --preset couverture -j "$(nproc)" >/dev/null
objets=$(pwd)/build-couverture/CMakeFiles
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
(cd "$dossier" &&
  gcov -b -n "$objets"/evalbool_noyau.dir/src/*.cpp.o "$objets"/evalbool.dir/src/main.cpp.o) |
  awk -v racine="$(pwd)/" '
    /^File / { gsub(/\x27/, "", $2); fichier = $2; sub(racine, "", fichier)
               garde = fichier ~ /^src\/.*\.cpp$/ }
    garde && /^Lines executed:/ { split($2, l, /[:%]/); n = $4; lignes[fichier] = l[2]; nl[fichier] = n
                                  tl += l[2] * n / 100; sl += n }
    garde && /^Taken at least once:/ { split($4, b, /[:%]/); n = $6; branches[fichier] = b[2]
                                       nb[fichier] = n; tb += b[2] * n / 100; sb += n; garde = 0 }
    END {
      for (f in lignes) printf "%-22s lignes %6.2f %% de %4d, branches %6.2f %% de %4d\n", f,
        lignes[f], nl[f], branches[f], nb[f]
      printf "%-22s lignes %6.2f %% de %4d, branches %6.2f %% de %4d\n", "src/ en tout",
        100 * tl / sl, sl, 100 * tb / sb, sb
    }' | sort

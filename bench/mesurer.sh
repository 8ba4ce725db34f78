#!/usr/bin/env bash
# Times the whole program, start to end, on the largest table (16 variables, 65,536 rows) beside
# `cat` of the very same output bytes and beside the piece-by-piece reference program, all to
# /dev/null, and prints the ratios of their medians.
#
#   bash bench/mesurer.sh      TOURS=15 rounds of RUNS=40 runs of each command (both settable)
#
# Each round runs the three commands one after the other with hyperfine; a ratio is taken within
# each round, so that a slow moment of the machine weighs on both sides of it. The median of the
# rounds' ratios is printed with their spread.
set -euo pipefail
cd "$(dirname "$0")/.."
tours=${TOURS:-15}
runs=${RUNS:-40}

bash outils/installer_si_absent.sh hyperfine hyperfine

cmake -B build-bench -DEVALBOOL_BENCH=ON -DEVALBOOL_TESTS=OFF >/dev/null
cmake --build build-bench -j >/dev/null

dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
printf '((((a.b).(c.d)).((e.f).(g.h))).(((i.j).(k.l)).((m.n).(o.p))))\nn\n' >"$dossier/entree"
build-bench/evalbool <"$dossier/entree" >"$dossier/sortie"
# The reference must write the very same bytes, or the comparison means nothing.
build-bench/bench/evalbool_pieces <"$dossier/entree" | cmp - "$dossier/sortie"
echo "sortie : $(wc -c <"$dossier/sortie") octets"

for tour in $(seq "$tours"); do
  hyperfine --style none --warmup 10 --runs "$runs" --export-json "$dossier/tour$tour.json" \
    "build-bench/evalbool < $dossier/entree" \
    "cat $dossier/sortie" \
    "build-bench/bench/evalbool_pieces < $dossier/entree" >/dev/null 2>>"$dossier/avertissements"
done

python3 - "$dossier" "$tours" <<'PY'
import json, statistics, sys
dossier, tours = sys.argv[1], int(sys.argv[2])
cat, pieces, medianes = [], [], []
for tour in range(1, tours + 1):
    with open(f"{dossier}/tour{tour}.json") as f:
        m = [statistics.median(r["times"]) for r in json.load(f)["results"]]
    medianes.append(m)
    cat.append(m[0] / m[1])
    pieces.append(m[0] / m[2])
def ms(x): return f"{1000 * x:.2f} ms"
for nom, i in (("evalbool", 0), ("cat", 1), ("evalbool_pieces", 2)):
    print(f"{nom:>16} : mediane {ms(statistics.median(t[i] for t in medianes))}")
for nom, r in (("evalbool / cat", cat), ("evalbool / pieces", pieces)):
    print(f"{nom:>18} : {statistics.median(r):.3f}  (tours de {min(r):.3f} a {max(r):.3f})")
PY

#!/usr/bin/env bash
# Times the whole program, start to end, on the largest table (16 variables, 65,536 rows) beside
# `cat` of the very same output bytes and beside the piece-by-piece reference program, all to
# /dev/null, and prints the ratios of their medians. Then the reading of the input: a word of
# 500 MB (refused) and 500 MB of blanks before (a.b), each beside `cat` of the same input. It
# also prints the instructions of the run on the largest table, counted by callgrind.
#
#   bash bench/mesurer.sh      TOURS=15 rounds of RUNS=40 runs of each command (both settable)
#                              and GROS_TOURS=7 rounds of 5 runs on the large inputs
#
# Each round runs the three commands one after the other with hyperfine; a ratio is taken within
# each round, so that a slow moment of the machine weighs on both sides of it. The median of the
# rounds' ratios is printed with their spread.
set -euo pipefail
cd "$(dirname "$0")/.."
tours=${TOURS:-15}
runs=${RUNS:-40}
gros_tours=${GROS_TOURS:-7}

for outil in hyperfine python3 valgrind; do
  command -v "$outil" >/dev/null || { echo "$outil manque : bash outils/prerequis.sh l'installe" >&2; exit 1; }
done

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

# Instructions of the whole run on the largest table: a count that the load of the machine does
# not move, so that a change shows in a figure that does not jitter.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
echo "instructions (callgrind) : evalbool $(instructions build-bench/evalbool <"$dossier/entree")," \
  "cat $(instructions cat "$dossier/sortie")"

# The large inputs: one word, then one run of blanks, of 300,000,000 bytes each.
head -c 300000000 /dev/zero | tr '\0' a >"$dossier/mot"
printf '\nn\n' >>"$dossier/mot"
head -c 300000000 /dev/zero | tr '\0' ' ' >"$dossier/blancs"
printf '(a.b)\nn\n' >>"$dossier/blancs"
for gros in mot blancs; do
  for tour in $(seq "$gros_tours"); do
    hyperfine --style none --warmup 1 --runs 5 --export-json "$dossier/$gros$tour.json" \
      "build-bench/evalbool < $dossier/$gros" "cat $dossier/$gros" >/dev/null 2>>"$dossier/avertissements"
  done
done
rm -f "$dossier/mot" "$dossier/blancs"

python3 - "$dossier" "$tours" "$gros_tours" <<'PY'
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
for gros, titre in (("mot", "mot de 300 Mo"), ("blancs", "300 Mo de blancs")):
    ratios, durees = [], []
    for tour in range(1, int(sys.argv[3]) + 1):
        with open(f"{dossier}/{gros}{tour}.json") as f:
            m = [statistics.median(r["times"]) for r in json.load(f)["results"]]
        durees.append(m)
        ratios.append(m[0] / m[1])
    e, c = (statistics.median(t[i] for t in durees) for i in (0, 1))
    print(f"{titre:>18} : evalbool {ms(e)}, cat {ms(c)}, rapport {statistics.median(ratios):.2f}"
          f"  (tours de {min(ratios):.2f} a {max(ratios):.2f})")
PY

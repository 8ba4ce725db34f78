#!/usr/bin/env bash
# Times the whole program, start to end, on the largest table (16 variables, 65,536 rows) beside
# `cat` of the very same output bytes and beside the piece-by-piece reference program, all to
# /dev/null, and prints the ratios of their medians. Then the reading of the input: a word of
# 300 MB (refused) and 300 MB of blanks before (a.b), each beside `cat` of the same input. It
# also prints the instructions of the run on the largest table, counted by callgrind.
#
#   bash bench/mesurer.sh      TOURS=15 rounds of RUNS=10 runs of each command, GROS_TOURS=7
#                              rounds of 5 runs on the large inputs (all settable)
#
# Each round runs the commands one after the other with hyperfine; a ratio is taken within each
# round, so that a slow moment of the machine weighs on both sides of it. The median of the
# rounds' ratios is printed with their spread. A run of the program or of cat on the table is
# REPETITIONS=20 runs in a row (the time printed is that of one), so that it lasts well beyond
# the start of the shell that hyperfine takes off every time; a time that still comes out as
# nothing stops the script with a message instead of a ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
tours=${TOURS:-15}
runs=${RUNS:-10}
gros_tours=${GROS_TOURS:-7}
repetitions=${REPETITIONS:-20}

for outil in hyperfine python3 valgrind; do
  command -v "$outil" >/dev/null ||
    { echo "$outil manque : bash outils/prerequis.sh mesurer l'installe" >&2; exit 1; }
done

echo "construction (preset bench)"
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" >/dev/null

dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
cp tests/bout_en_bout/seize_variables.entree "$dossier/entree"
build-bench/evalbool <"$dossier/entree" >"$dossier/sortie"
# The reference must write the very same bytes, or the comparison means nothing.
build-bench/bench/evalbool_pieces <"$dossier/entree" | cmp - "$dossier/sortie"
echo "sortie : $(wc -c <"$dossier/sortie") octets"

# repeter COMMANDE: the command REPETITIONS times in a row, for hyperfine.
repeter() { echo "for i in \$(seq $repetitions); do $1; done"; }

# rapports SERIE NOM:DIVISEUR...: one line on the round that hyperfine left in tour.json: each
# command's median time, divided by its number of runs in a row, and the ratios of the first to
# the others; the times are kept, a line per round, in SERIE.medianes. Fails on a time of 0,
# which stops the script (its output is taken by an assignment, so that set -e sees it).
rapports() {
  python3 - "$dossier" "$@" <<'PY'
import json, statistics, sys
dossier, serie = sys.argv[1], sys.argv[2]
resultats = json.load(open(f"{dossier}/tour.json"))["results"]
noms, diviseurs = zip(*(a.split(":") for a in sys.argv[3:]))
m = [statistics.median(r["times"]) / int(d) for r, d in zip(resultats, diviseurs)]
if min(m) <= 0:
    sys.exit("une commande est trop rapide pour etre mesuree : augmenter REPETITIONS")
with open(f"{dossier}/{serie}.medianes", "a") as f:
    print(*m, file=f)
print(" ; ".join(f"{n} {1000 * t:.2f} ms" for n, t in zip(noms, m))
      + " ; rapports " + " ".join(f"{m[0] / t:.3f}" for t in m[1:]))
PY
}

for tour in $(seq "$tours"); do
  hyperfine --style none --warmup 3 --runs "$runs" --export-json "$dossier/tour.json" \
    "$(repeter "build-bench/evalbool < $dossier/entree >/dev/null")" \
    "$(repeter "cat $dossier/sortie >/dev/null")" \
    "build-bench/bench/evalbool_pieces < $dossier/entree" >/dev/null
  ligne=$(rapports table "evalbool:$repetitions" "cat:$repetitions" pieces:1)
  echo "table, tour $tour/$tours : $ligne"
done

# Instructions of the whole run on the largest table: a count that the load of the machine does
# not move, so that a change shows in a figure that does not jitter.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
echo "instructions (callgrind) :" \
  "evalbool $(instructions build-bench/evalbool <"$dossier/entree")," \
  "cat $(instructions cat "$dossier/sortie")"

# The large inputs: one word, then one run of blanks, of 300,000,000 bytes each.
head -c 300000000 /dev/zero | tr '\0' a >"$dossier/mot"
printf '\nn\n' >>"$dossier/mot"
head -c 300000000 /dev/zero | tr '\0' ' ' >"$dossier/blancs"
printf '(a.b)\nn\n' >>"$dossier/blancs"
for gros in mot blancs; do
  for tour in $(seq "$gros_tours"); do
    hyperfine --style none --warmup 1 --runs 5 --export-json "$dossier/tour.json" \
      "build-bench/evalbool < $dossier/$gros" "cat $dossier/$gros" >/dev/null
    ligne=$(rapports "$gros" evalbool:1 cat:1)
    echo "$gros, tour $tour/$gros_tours : $ligne"
  done
done
rm -f "$dossier/mot" "$dossier/blancs"

python3 - "$dossier" <<'PY'
import statistics, sys
dossier = sys.argv[1]
def series(nom):
    with open(f"{dossier}/{nom}.medianes") as f:
        return [[float(t) for t in ligne.split()] for ligne in f]
def ms(x): return f"{1000 * x:.2f} ms"
tables = series("table")
for nom, i in (("evalbool", 0), ("cat", 1), ("evalbool_pieces", 2)):
    print(f"{nom:>16} : mediane {ms(statistics.median(t[i] for t in tables))}")
for nom, j in (("evalbool / cat", 1), ("evalbool / pieces", 2)):
    r = [t[0] / t[j] for t in tables]
    print(f"{nom:>18} : {statistics.median(r):.3f}  (tours de {min(r):.3f} a {max(r):.3f})")
for gros, titre in (("mot", "mot de 300 Mo"), ("blancs", "300 Mo de blancs")):
    durees = series(gros)
    r = [t[0] / t[1] for t in durees]
    e, c = (statistics.median(t[i] for t in durees) for i in (0, 1))
    print(f"{titre:>18} : evalbool {ms(e)}, cat {ms(c)}, rapport {statistics.median(r):.2f}"
          f"  (tours de {min(r):.2f} a {max(r):.2f})")
PY

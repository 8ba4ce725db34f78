#!/usr/bin/env bash
# relire.sh: the checks of a few seconds that CI runs before the long ones. The C++ laid out as
# .clang-format says; every shell script clean under shellcheck -x; the JavaScript under eslint;
# no line of code over 100 columns; commit subjects of at most 72 characters from the first
# commit the rule is checked on; and the version, set in CMakeLists.txt, the same wherever it is
# repeated. Says every fault it finds, then fails. Needs clang-format and shellcheck
# (outils/prerequis.sh relire) and eslint (npm ci).
set -euo pipefail
cd "$(dirname "$0")/.."
# The first commit whose subject is checked: the ones before it were written before the rule.
DEPUIS=b914235
statut=0
faute() { echo "relire : $1" >&2; statut=1; }
for outil in clang-format shellcheck node_modules/.bin/eslint; do
  command -v "$outil" >/dev/null ||
    { echo "$outil manque : bash outils/prerequis.sh relire && npm ci" >&2; exit 2; }
done

git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run -Werror ||
  faute "du C++ n'est pas mis en forme : clang-format -i sur les fichiers nommes"
git ls-files -z '*.sh' .ci/run | xargs -0 shellcheck -x || faute "shellcheck a des remarques"
node_modules/.bin/eslint --max-warnings 0 . || faute "eslint a des remarques"

# Code and build files; prose (Markdown, the manual) and data are left to their own forms.
longues=$(git ls-files -z '*.cpp' '*.hpp' '*.js' '*.sh' '*.py' '*.css' '*.html' '*.cmake' \
            '*.cmake.in' 'CMakeLists.txt' '*/CMakeLists.txt' .ci/run |
          xargs -0 awk 'length > 100 { print FILENAME ":" FNR ": " length " colonnes" }')
[ -z "$longues" ] || faute "lignes de plus de 100 colonnes :"$'\n'"$longues"

sujets=$(git log --format='%h %s' "$DEPUIS..HEAD" | awk '{ s = $0; sub(/^[^ ]* /, "", s) }
  length(s) > 72 { print $1 ": " length(s) " caracteres" }')
[ -z "$sujets" ] || faute "sujets de commit de plus de 72 caracteres :"$'\n'"$sujets"

version=$(sed -n 's/^project(evalbool VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || faute "CMakeLists.txt ne donne pas la version"
for paquet in package.json package-lock.json; do
  autres=$(node -e 'const p = require(process.argv[1]);
    console.log([p.version, p.packages?.[""]?.version].filter(Boolean).join(" "))' "./$paquet")
  for autre in $autres; do
    [ "$autre" = "$version" ] || faute "$paquet dit la version $autre, CMakeLists.txt $version"
  done
done
for texte in README.md CONTRIBUTING.md; do
  autres=$({ grep -o 'evalbool[-_][0-9][0-9.]*[0-9]' "$texte" || true; } |
    sed 's/^evalbool.//' | sort -u)
  for autre in $autres; do
    [ "$autre" = "$version" ] || faute "$texte nomme la version $autre, CMakeLists.txt $version"
  done
done
exit "$statut"

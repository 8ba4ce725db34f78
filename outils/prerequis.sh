#!/usr/bin/env bash
# prerequis.sh [PARTIE...]: installs with apt-get the Debian packages that are missing for the
# parts named, as root directly, through sudo otherwise, each package once however many parts
# need it; says at the end what it installed and the space it took. With no part: building,
# testing and packaging the Linux program (construire tester empaqueter).
#   relire      the checks of a few seconds (outils/relire.sh): clang-format, shellcheck, npm
#               for npm ci (eslint)
#   construire  building the program: a C++17 compiler and CMake
#   tester      the tests and the tools they drive
#   empaqueter  the Debian package and its checks
#   fuzzer      the libFuzzer target
#   mesurer     the benchmarks, the timing scripts and the coverage
#   windows     the Windows program: mingw-w64, wine, GoogleTest's sources, the manual as text
#   web         the web version: emscripten, npm (for npm ci: the drivers, axe-core and
#               eslint), and for its tests the three engines (Chromium, Firefox ESR,
#               WebKitGTK's MiniBrowser with its driver and a virtual X screen), python3's web
#               server, unzip, pdftotext for the printout, and the screen reader Orca with what
#               drives it (the accessibility bus, pyatspi, xdotool)
#   reproduire  reprotest, which builds the Debian package twice under varied conditions
#   machine     debootstrap, which makes the new Debian on which CI follows the README
# A package written paquet:commande is taken as there when the command is, whatever provides
# it (a node of another origin brings its own npm). The package lists are brought up to date
# first when they are missing or older than a day.
set -euo pipefail
declare -A paquets=(
  [relire]="clang-format shellcheck npm:npm"
  [construire]="g++ cmake"
  [tester]="libgtest-dev tmux man-db lintian valgrind dpkg-dev python3 devscripts"
  [empaqueter]="dpkg-dev lintian man-db python3"
  [fuzzer]="clang libclang-rt-dev"
  [mesurer]="libbenchmark-dev hyperfine valgrind python3 gcovr"
  [windows]="g++-mingw-w64-x86-64 wine64 googletest groff-base perl unzip tmux python3"
  [web]="emscripten npm:npm chromium firefox-esr webkit2gtk-driver xvfb python3 unzip
         poppler-utils orca python3-pyatspi at-spi2-core xdotool"
  [reproduire]="reprotest faketime locales-all"
  [machine]="debootstrap"
)
parties=("$@")
[ ${#parties[@]} -gt 0 ] || parties=(construire tester empaqueter)

present() {
  local paquet=${1%%:*} commande=${1#*:}
  [ "$commande" != "$1" ] && command -v "$commande" >/dev/null && return 0
  dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'ok installed'
}

declare -A vus=()
manquants=()
for partie in "${parties[@]}"; do
  [ -n "${paquets[$partie]:-}" ] || { echo "partie inconnue : $partie" >&2; exit 2; }
  for paquet in ${paquets[$partie]}; do
    [ -z "${vus[$paquet]:-}" ] || continue
    vus[$paquet]=1
    present "$paquet" || manquants+=("${paquet%%:*}")
  done
done
[ ${#manquants[@]} -gt 0 ] || exit 0

en_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
# The packages installed and the kilobytes they take, as dpkg counts them.
installes() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Installed-Size} ${Package}\n' |
    awk '$1 == "ii" {print $2, $3}'
}
recentes=$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -newermt '-1 day' 2>/dev/null)
if [ -z "$recentes" ]; then
  echo "mise a jour des listes de paquets"
  en_root apt-get update
fi
echo "installation de : ${manquants[*]}"
avant=$(installes)
en_root apt-get install -y "${manquants[@]}"
apres=$(installes)
nouveaux=$(comm -13 <(sort <<<"$avant") <(sort <<<"$apres") | awk '{print $2}')
somme() { awk '{s += $1} END {print s + 0}' <<<"$1"; }
taille=$(( ($(somme "$apres") - $(somme "$avant")) / 1024 ))
echo "installe : ${manquants[*]}, avec $(( $(wc -w <<<"$nouveaux") - ${#manquants[@]} )) paquets" \
     "dont ils dependent ; ${taille} Mo de plus sur le disque"
echo "apt garde les paquets telecharges ($(du -sh /var/cache/apt/archives 2>/dev/null | cut -f1)" \
     "dans /var/cache/apt/archives) : apt-get clean les efface"

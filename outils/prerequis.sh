#!/usr/bin/env bash
# prerequis.sh [PARTIE...]: installs with apt-get the Debian packages that are missing for the
# parts named, as root directly, through sudo otherwise. With no part: building, testing and
# packaging the Linux program (construire tester empaqueter).
#   construire  building the program: a C++17 compiler and CMake
#   tester      the tests and the tools they drive
#   empaqueter  the Debian package and its checks
#   fuzzer      the libFuzzer target
#   mesurer     the benchmarks and the timing script
#   windows     the Windows program: mingw-w64, wine, GoogleTest's sources, the manual as text
#   web         the web version: emscripten, and Chromium with python3's web server and unzip
#               for its tests (the npm packages come from package-lock.json: npm ci)
# The package lists are brought up to date first when they are missing or older than a day.
set -euo pipefail
declare -A paquets=(
  [construire]="g++ cmake"
  [tester]="libgtest-dev tmux man-db lintian valgrind dpkg-dev python3 devscripts"
  [empaqueter]="dpkg-dev lintian man-db python3"
  [fuzzer]="clang libclang-rt-dev"
  [mesurer]="libbenchmark-dev hyperfine valgrind python3"
  [windows]="g++-mingw-w64-x86-64 wine64 googletest groff-base perl unzip tmux python3"
  [web]="emscripten chromium python3 unzip"
)
parties=("$@")
[ ${#parties[@]} -gt 0 ] || parties=(construire tester empaqueter)
manquants=()
for partie in "${parties[@]}"; do
  [ -n "${paquets[$partie]:-}" ] || { echo "partie inconnue : $partie" >&2; exit 2; }
  for paquet in ${paquets[$partie]}; do
    dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'ok installed' || manquants+=("$paquet")
  done
done
[ ${#manquants[@]} -gt 0 ] || exit 0

en_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -newermt '-1 day' 2>/dev/null)" ]; then
  echo "mise a jour des listes de paquets"
  en_root apt-get update
fi
echo "installation de : ${manquants[*]}"
en_root apt-get install -y "${manquants[@]}"

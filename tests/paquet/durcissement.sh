#!/usr/bin/env bash
# durcissement.sh PROGRAMME COMPILATEUR [durci|non_durci]: the optimized program is hardened.
# A Linux program passes hardening-check (PIE, stack protector, checked functions, relro,
# immediate binding, control flow, and branch protection where the architecture has it), as the
# checker of the system's release decides; a Windows program has address-space randomization,
# non-executable data, the stack protector and checked functions. Skipped (status 77) when the
# checker is missing, or for a build that is not optimized (non_durci), which is not hardened.
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] ||
  { echo "usage : $0 PROGRAMME COMPILATEUR [durci|non_durci]" >&2; exit 2; }
programme=$1
compilateur=$2
if [ "${3:-durci}" = non_durci ]; then
  echo "seule la construction optimisee (Release) est durcie : essai saute"
  exit 77
fi
# shellcheck source=../commun.sh
. "$(dirname "$0")/../commun.sh"

# The marking of control-flow protection is kept by the linker only when every object has it:
# where the C library's start files lack it, no program has it, and the program's own code
# must then show the protection at its functions' entries.
controle_du_flux() {
  local debut
  debut=$("$compilateur" -print-file-name=Scrt1.o)
  if readelf -n "$debut" | grep -q 'x86 feature: IBT, SHSTK'; then
    options=()
    echo "controle du flux : marque par l'editeur de liens"
  else
    objdump -d --disassemble=main "$programme" | grep -A1 '<main>:' | grep -q endbr64 ||
      echec "le code du programme n'est pas protege contre les detournements de flux"
    options=(--nocfprotection)
    echo "controle du flux : dans le code ($debut n'en a pas la marque)"
  fi
}

# Branch protection is arm64's (-mbranch-protection, which dpkg-buildflags gives on arm64 only):
# Debian 13's checker asks it of every architecture, and fails Debian's own programs elsewhere.
protection_des_branches() {
  [ "$(uname -m)" = aarch64 ] && return
  local aide
  aide=$(hardening-check --help 2>&1 || true)
  if grep -q -- --nobranchprotection <<<"$aide"; then
    options+=(--nobranchprotection)
    echo "protection des branches : propre a arm64, non demandee sur $(uname -m)"
  fi
}

linux() {
  exiger hardening-check devscripts readelf binutils objdump binutils
  controle_du_flux
  protection_des_branches
  hardening-check "${options[@]}" "$programme" || echec "hardening-check refuse le programme"
}

windows() {
  exiger x86_64-w64-mingw32-objdump binutils-mingw-w64-x86-64
  local entete symboles
  entete=$(x86_64-w64-mingw32-objdump -p "$programme")
  for drapeau in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -q "^[[:space:]]*$drapeau\$" <<<"$entete" || echec "pas de $drapeau"
  done
  symboles=$(x86_64-w64-mingw32-nm "$programme")
  grep -q ' __stack_chk_fail$' <<<"$symboles" || echec "pas de protection de la pile"
  grep -q ' __memcpy_chk$' <<<"$symboles" || echec "pas de fonctions verifiees"
  echo "Windows : DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT, pile protegee, fonctions verifiees"
}

case "$programme" in
  *.exe) windows ;;
  *) linux ;;
esac

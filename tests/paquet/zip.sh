#!/usr/bin/env bash
# zip.sh BUILD VERSION: the ZIP of the Windows program holds evalbool.exe, which needs no DLL
# but those of Windows itself and runs (under wine), its manual as text with CR LF line ends,
# and the licence. Skipped (status 77) when unzip or mingw-w64's objdump is missing.
set -euo pipefail
build=$1
version=$2
. "$(dirname "$0")/../commun.sh"
exiger unzip unzip x86_64-w64-mingw32-objdump binutils-mingw-w64-x86-64
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echec() { echo "ECHEC : $1"; exit 1; }

deballer "$build" "evalbool-$version-win64.zip" "$dossier"
[ "$(cd "$dossier/contenu" && ls | sort | tr '\n' ' ')" = "LICENSE.txt evalbool.exe evalbool.txt " ] ||
  echec "le ZIP ne contient pas exactement evalbool.exe, evalbool.txt et LICENSE.txt"

dll=$(x86_64-w64-mingw32-objdump -p "$dossier/contenu/evalbool.exe" | sed -n 's/.*DLL Name: //p' | sort | tr '\n' ' ')
echo "DLL : $dll"
[ "$dll" = "ADVAPI32.dll KERNEL32.dll msvcrt.dll " ] || echec "evalbool.exe demande d'autres DLL que celles de Windows : $dll"

manuel="$dossier/contenu/evalbool.txt"
grep -q "evalbool $version" "$manuel" || echec "le manuel ne montre pas la version $version"
lf_seul "$manuel" && echec "le manuel a des fins de ligne LF seules"
perl -ne 'exit 1 if /[^\x20-\x7e\r\n]/' "$manuel" || echec "le manuel n'est pas en ASCII simple"

printf '(a.b)\nn\n' | WINEDEBUG=-all wine "$dossier/contenu/evalbool.exe" | grep -q $'^| 1 1  1 |\r$' ||
  echec "le programme du ZIP ne donne pas la table de (a.b)"

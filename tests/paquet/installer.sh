#!/usr/bin/env bash
# installer.sh BUILD VERSION: installs the build into a scratch prefix and packages it as a
# Debian package; both must hold the program, its manual page and its copyright and changelog,
# with the project's version. Skipped (status 77) when man-db or dpkg-dev is missing.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage : $0 DOSSIER_DE_CONSTRUCTION VERSION" >&2; exit 2; }
build=$(realpath "$1")
version=$2
# shellcheck source=../commun.sh
. "$(dirname "$0")/../commun.sh"
exiger man man-db dpkg-shlibdeps dpkg-dev
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

cmake --install "$build" --prefix "$dossier/prefixe" >/dev/null
[ -x "$dossier/prefixe/bin/evalbool" ] || echec "bin/evalbool n'est pas installe"
page="$dossier/prefixe/share/man/man1/evalbool.1.gz"
[ -f "$page" ] || echec "share/man/man1/evalbool.1.gz n'est pas installe"
# man finds the page of a prefix whose bin is on the PATH, without MANPATH.
[ "$(env -u MANPATH PATH="$dossier/prefixe/bin:$PATH" man -w evalbool)" = "$page" ] ||
  echec "man ne trouve pas la page installee"
avertissements=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$dossier/page.txt")
[ -z "$avertissements" ] || echec "la page de manuel produit des avertissements : $avertissements"
grep -q "evalbool $version" "$dossier/page.txt" ||
  echec "la page de manuel ne montre pas la version $version"
for document in copyright changelog.gz; do
  [ -f "$dossier/prefixe/share/doc/evalbool/$document" ] ||
    echec "share/doc/evalbool/$document n'est pas installe"
done
zcat "$dossier/prefixe/share/doc/evalbool/changelog.gz" | head -1 |
  grep -q "^evalbool ($version) " ||
  echec "le changelog ne commence pas par la version $version"
printf '(a.b)\nn\n' | "$dossier/prefixe/bin/evalbool" | grep -q '^| 1 1  1 |$' ||
  echec "le programme installe ne donne pas la table de (a.b)"

(cd "$dossier" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
paquet=$(ls "$dossier"/evalbool_*.deb)
contenu=$(dpkg-deb -c "$paquet")
for fichier in ./usr/bin/evalbool ./usr/share/man/man1/evalbool.1.gz \
  ./usr/share/doc/evalbool/copyright ./usr/share/doc/evalbool/changelog.gz; do
  grep -q " $fichier\$" <<<"$contenu" || echec "le paquet ne contient pas $fichier"
done
[ "$(dpkg-deb -f "$paquet" Version)" = "$version" ] || echec "version du paquet"
for champ in Section Maintainer Description Depends; do
  [ -n "$(dpkg-deb -f "$paquet" "$champ")" ] || echec "champ $champ vide"
done
echo "$(basename "$paquet") :"
echo "$contenu"
dpkg-deb -f "$paquet" Package Version Section Maintainer Depends Description

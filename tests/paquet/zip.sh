#!/usr/bin/env bash
# zip.sh BUILD VERSION SOURCES: the ZIP of the Windows program holds evalbool.exe, which needs
# no DLL but those of Windows itself and runs (under wine), its manual as text with CR LF line
# ends, ragged right and whole, and the licence, LICENSE with CR LF. Skipped (status 77) when
# unzip or mingw-w64's objdump is missing.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage : $0 DOSSIER_DE_CONSTRUCTION VERSION SOURCES" >&2; exit 2; }
build=$(realpath "$1")
version=$2
source=$(realpath "$3")
# shellcheck source=../commun.sh
. "$(dirname "$0")/../commun.sh"
exiger unzip unzip x86_64-w64-mingw32-objdump binutils-mingw-w64-x86-64
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

deballer "$build" "evalbool-$version-win64.zip" "$dossier"
[ "$(noms "$dossier/contenu")" = "LICENSE.txt evalbool.exe evalbool.txt " ] ||
  echec "le ZIP ne contient pas exactement evalbool.exe, evalbool.txt et LICENSE.txt"

dll=$(x86_64-w64-mingw32-objdump -p "$dossier/contenu/evalbool.exe" | sed -n 's/.*DLL Name: //p' |
  sort | tr '\n' ' ')
echo "DLL : $dll"
[ "$dll" = "ADVAPI32.dll KERNEL32.dll msvcrt.dll " ] ||
  echec "evalbool.exe demande d'autres DLL que celles de Windows : $dll"

# The licence is LICENSE with CR LF, byte for byte.
cmp "$dossier/contenu/LICENSE.txt" <(perl -pe 's/\n/\r\n/' "$source/LICENSE") ||
  echec "LICENSE.txt n'est pas LICENSE avec des fins de ligne CR LF"

manuel="$dossier/contenu/evalbool.txt"
grep -q "evalbool $version" "$manuel" || echec "le manuel ne montre pas la version $version"
lf_seul "$manuel" && echec "le manuel a des fins de ligne LF seules"
perl -ne 'exit 1 if /[^\x20-\x7e\r\n]/' "$manuel" || echec "le manuel n'est pas en ASCII simple"
# Ragged right: justification would widen the spaces between words (the page's header and
# footer set their fields apart).
justifiees=$(grep -v 'EVALBOOL(1)' "$manuel" | grep -cE '[[:alpha:],;]  +[[:alnum:]]' || true)
[ "$justifiees" -eq 0 ] || echec "le manuel a $justifiees lignes justifiees"
# Every run of plain text of the page's source is in the text whole, words uncut by hyphens.
perl -e '
  sub mots { my $t = shift; $t =~ s/\s+/ /g; $t =~ s/^ | $//g; $t }
  open(my $t, "<", $ARGV[1]) or die; my $texte = mots(join("", <$t>));
  open(my $s, "<", $ARGV[0]) or die; my @suite; my $manque = 0;
  while (1) {
    my $ligne = <$s>;
    if (defined $ligne && $ligne !~ /^[.\x27]/) {
      $ligne =~ s/\\\(aq/\x27/g; $ligne =~ s/\\-/-/g;
      push @suite, $ligne;
      next;
    }
    my $phrase = mots(join(" ", @suite)); @suite = ();
    if ($phrase ne "" && $phrase !~ /\\/ && index($texte, $phrase) < 0) {
      print "absent du texte : $phrase\n"; $manque = 1;
    }
    last unless defined $ligne;
  }
  exit $manque;' "$build/evalbool.1" "$manuel" || echec "le manuel texte perd du texte de sa source"

printf '(a.b)\nn\n' | WINEDEBUG=-all wine "$dossier/contenu/evalbool.exe" |
  grep -q $'^| 1 1  1 |\r$' ||
  echec "le programme du ZIP ne donne pas la table de (a.b)"

# Shared by the test scripts (POSIX sh, sourced).
# shellcheck shell=sh

# echec TEXTE: the test fails, saying why.
echec() {
  echo "ECHEC : $1"
  exit 1
}

# exiger COMMANDE PAQUET [COMMANDE PAQUET]...: the test reports itself skipped (status 77),
# naming the Debian package, when a command it needs is missing.
exiger() {
  while [ $# -ge 2 ]; do
    command -v "$1" >/dev/null || { echo "$1 manque (paquet Debian $2) : essai saute"; exit 77; }
    shift 2
  done
}

# lf_seul FICHIER: true when the file holds a line feed without a carriage return before it.
lf_seul() {
  perl -0777 -ne 'exit(/(?<!\r)\n/ ? 0 : 1)' "$1"
}

# en_lf FICHIER...: for a Windows program (EVALBOOL_FINS_DE_LIGNE=crlf), makes its CR LF line
# ends LF in place, so that its output compares with the Linux one; nothing otherwise.
en_lf() {
  [ "${EVALBOOL_FINS_DE_LIGNE:-lf}" = crlf ] || return 0
  perl -pi -e 's/\r\n/\n/' "$@"
}

# noms DOSSIER: the names in the folder, in byte order, each followed by a blank.
noms() {
  find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' '
}

# deballer BUILD ZIP DOSSIER: makes the build's ZIP with cpack in DOSSIER, lists it and unpacks
# it into DOSSIER/contenu; fails when cpack has not made the file named ZIP.
deballer() {
  (cd "$3" && cpack -G ZIP --config "$1/CPackConfig.cmake" >/dev/null)
  [ -f "$3/$2" ] || { echo "ECHEC : pas de $2"; exit 1; }
  unzip -l "$3/$2"
  unzip -q "$3/$2" -d "$3/contenu"
}

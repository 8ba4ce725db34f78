#!/usr/bin/env bash
# machine_neuve.sh VERSION [COMMIT]: follows the README on a new Debian VERSION (13, the stable
# release, or 12, the old stable one), as a newcomer would. A minimal system made by debootstrap,
# from the mirror of this machine's own apt sources, with git alone installed, clones COMMIT
# (HEAD by default) of this repository and runs the README's blocks as they stand
# (outils/bloc.sh): Linux (build and run, with (a.b) and n typed and the table checked; the
# Debian package made and installed, the installed program run; tests), the web (build, tests),
# Windows (build, tests). Fails when a block fails or a test is skipped; prints each step's time
# and the space the system took.
#
# The machine's own ways to the network go along: its apt mirror and Acquire settings, the
# certificate authorities it adds (/usr/local/share/ca-certificates) and NODE_EXTRA_CA_CERTS.
# BLOCS names the blocks to run, in order (all seven by default). The new system
# has no sudo, which the README's commands use: as root, a stand-in runs the command as it is.
#
# The base system (debootstrap and git) is kept between runs in EVALBOOL_MACHINE, by default
# ~/.cache/evalbool/debianVERSION, and made again when missing; each run works on an overlay of it
# in a scratch folder, removed at the end. The packages that apt downloads there are kept as well,
# in EVALBOOL_MACHINE.archives, so that a second run downloads nothing again: the system they
# make is the same. Needs root (mounts and chroot) and debootstrap.
set -euo pipefail
cd "$(dirname "$0")/.."
depot=$(pwd)
declare -A noms=([12]=bookworm [13]=trixie)
version=${1:-}
[ -n "${noms[$version]:-}" ] ||
  { echo "usage : $0 VERSION [COMMIT], VERSION etant 12 ou 13" >&2; exit 2; }
suite=${noms[$version]}
commit=$(git rev-parse "${2:-HEAD}")
cache=${EVALBOOL_MACHINE:-${XDG_CACHE_HOME:-$HOME/.cache}/evalbool/debian$version}
[ "$(id -u)" -eq 0 ] ||
  { echo "machine_neuve.sh doit tourner en root (montages, chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null ||
  { echo "debootstrap manque : bash outils/prerequis.sh machine l'installe" >&2; exit 2; }

brouillon=$(mktemp -d)
racine=$brouillon/racine
durees=()
etape() { durees+=("$1 : ${SECONDS} s"); echo "== $1 : ${SECONDS} s"; SECONDS=0; }

# Whatever happens: every process of the new system stopped, every mount undone, the scratch
# folder removed; the script's status stays what it was.
demonter() {
  local chemin pid
  for chemin in /proc/[0-9]*; do
    pid=${chemin#/proc/}
    if [[ "$(readlink "/proc/$pid/root" 2>/dev/null)" == "$1"* ]]; then
      kill -9 "$pid" 2>/dev/null || true
    fi
  done
  { grep -o " $1[^ ]*" /proc/mounts || true; } | sort -r | while read -r point; do
    umount "$point" 2>/dev/null || umount -l "$point"
  done
}
nettoyer() {
  local statut=$?
  set +e
  demonter "$racine"
  demonter "$cache.neuve"
  rm -rf "$brouillon" "$cache.neuve"
  exit "$statut"
}
trap nettoyer EXIT

# The first Debian mirror of this machine's apt sources (deb822 or one-line form).
miroir() {
  { grep -h -A3 '^Types: deb' /etc/apt/sources.list.d/*.sources 2>/dev/null |
      awk '/^URIs:/ {print $2}'
    grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk '{print $2}'
  } | grep -m1 '/debian/\?$'
}

# A download tried three times before the failure is blamed on the network.
reseau() {
  local essai
  for essai in 1 2 3; do
    "$@" && return 0
    echo "echec de : $* (essai $essai sur 3)" >&2
    sleep $((essai * 10))
  done
  echo "echec du reseau : le telechargement de '$*' a echoue trois fois" >&2
  return 1
}

# A command in the system at $racine, with a clean environment.
dans() {
  chroot "$racine" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI="${CI:-}" \
    ${NODE_EXTRA_CA_CERTS:+NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt} \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

monter() {
  mount -t proc proc "$racine/proc"
  mount --rbind /sys "$racine/sys"
  mount --rbind /dev "$racine/dev"
  mount -t tmpfs tmpfs "$racine/tmp"
  cp /etc/resolv.conf "$racine/etc/resolv.conf"
}

# The base: debootstrap's minimal Debian, this machine's apt settings for its mirror (its
# sources, for the release made, and its Acquire settings: whether lists must be recent, how
# files are fetched), then git.
faire_la_base() {
  local systeme=$racine
  racine=$cache.neuve
  rm -rf "$racine"
  mkdir -p "$(dirname "$cache")"
  reseau debootstrap --variant=minbase "$suite" "$racine" "$(miroir)"
  local fichier ici
  ici=$(. /etc/os-release && echo "$VERSION_CODENAME")
  # This machine's sources, for the release made, in the place of debootstrap's own.
  rm -f "$racine/etc/apt/sources.list"
  for fichier in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list; do
    [ -f "$fichier" ] || continue
    sed -E "s/\b$ici(-[a-z]+)?\b/$suite\1/g" "$fichier" >"$racine$fichier"
  done
  # Settings of this machine's own: a package's file (appstream's, say) would be another
  # release's, and its package's installation would stop to ask which to keep.
  grep -l '^Acquire::' /etc/apt/apt.conf.d/* | while read -r fichier; do
    dpkg -S "$fichier" >/dev/null 2>&1 || cp "$fichier" "$racine/etc/apt/apt.conf.d/"
  done
  echo 'Acquire::Retries "3";' >"$racine/etc/apt/apt.conf.d/80reessayer"
  monter
  reseau dans apt-get update
  reseau dans apt-get install -y git
  dans apt-get clean
  demonter "$racine"
  mv "$racine" "$cache"
  racine=$systeme
}

SECONDS=0
if [ ! -x "$cache/usr/bin/git" ]; then
  faire_la_base
  etape "systeme de base (debootstrap, git)"
fi
mkdir -p "$racine" "$brouillon/haut" "$brouillon/travail"
mount -t overlay overlay \
  -o "lowerdir=$cache,upperdir=$brouillon/haut,workdir=$brouillon/travail" "$racine"
monter
mkdir -p "$racine/depot" "$cache.archives"
mount --bind -o ro "$depot" "$racine/depot"
mount --bind "$cache.archives" "$racine/var/cache/apt/archives"
if compgen -G '/usr/local/share/ca-certificates/*' >/dev/null; then
  cp /usr/local/share/ca-certificates/* "$racine/usr/local/share/ca-certificates/"
  dans update-ca-certificates >/dev/null
fi
printf '#!/bin/sh\nexec "$@"\n' >"$racine/usr/local/bin/sudo"
chmod 755 "$racine/usr/local/bin/sudo"
dans git clone -q /depot /root/evalbool
dans git -C /root/evalbool checkout -q "$commit"
etape "clone de $commit"

# Runs the README's block NOM in the clone, its log kept; a failure is shown with the end of
# the log, and said to be the network's when the log says so.
bloc() {
  local nom=$1 entree=${2:-/dev/null} journal=$brouillon/$1.log
  local commande
  commande=$(bash outils/bloc.sh "$nom" "$racine/root/evalbool/README.md")
  echo "== bloc $nom : $commande"
  if ! dans bash -c "cd /root/evalbool && $commande" <"$entree" >"$journal" 2>&1; then
    tail -n 40 "$journal" >&2
    # The failed checks, which the end of a log of many tests run at once seldom holds; the
    # whole log is kept, since the scratch folder goes.
    grep -a 'ECHEC\|Error\|Failed' "$journal" | tail -n 30 >&2 || true
    cp "$journal" "${TMPDIR:-/tmp}/machine_neuve-$version-$nom.log"
    echo "journal du bloc : ${TMPDIR:-/tmp}/machine_neuve-$version-$nom.log" >&2
    local reseau='Could not resolve|Failed to fetch|Temporary failure|ECONNRESET|ETIMEDOUT'
    reseau="$reseau|EAI_AGAIN|Unable to connect"
    if grep -qiE "$reseau" "$journal"; then
      echo "echec du reseau pendant le bloc $nom" >&2
    fi
    echo "le bloc $nom du README a echoue" >&2
    exit 1
  fi
  local sautes
  sautes=$(grep '(Skipped)\|Not Run' "$journal" || true)
  if [ -n "$sautes" ]; then
    echo "$sautes" >&2
    echo "le bloc $nom a saute des essais" >&2
    exit 1
  fi
  grep -h '^installe :' "$journal" || true
  etape "bloc $nom"
}

printf '(a.b)\nn\n' >"$brouillon/entree"
# table JOURNAL QUI: the program whose log it is gave the table of (a.b), typed with n.
table() {
  grep -qx '| 1 1  1 |' "$1" ||
    { cat "$1" >&2; echo "$2 n'a pas donne la table de (a.b)" >&2; exit 1; }
}

for nom in ${BLOCS:-linux linux-paquet linux-tests web web-tests windows windows-tests}; do
  case $nom in
    linux)
      bloc linux "$brouillon/entree"
      table "$brouillon/linux.log" "le programme"
      ;;
    linux-paquet)
      bloc linux-paquet
      dans sh -c 'command -v evalbool && man -w evalbool && evalbool' <"$brouillon/entree" \
        >"$brouillon/installe.log" 2>&1 || true
      table "$brouillon/installe.log" "le paquet installe"
      ;;
    *) bloc "$nom" ;;
  esac
done

echo "place prise par le systeme : base $(du -sh "$cache" | cut -f1)," \
     "ce qu'y ont ajoute les blocs $(du -sh "$brouillon/haut" | cut -f1)"
printf '%s\n' "${durees[@]}"

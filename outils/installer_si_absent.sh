#!/usr/bin/env bash
# installer_si_absent.sh COMMANDE PAQUET: installs Debian's PAQUET when COMMANDE is not on the
# PATH, as root directly or through sudo otherwise.
set -euo pipefail
command -v "$1" >/dev/null && exit 0
if [ "$(id -u)" -eq 0 ]; then
  apt-get install -y "$2" >/dev/null
else
  sudo apt-get install -y "$2" >/dev/null
fi

#!/usr/bin/env bash
# sous_x.sh COMMANDE...: runs the command on a virtual X screen of its own, as a desktop browser
# needs one; skipped (status 77) when xvfb-run is missing.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage : $0 COMMANDE..." >&2; exit 2; }
# shellcheck source=../commun.sh
. "$(dirname "$0")/../commun.sh"
exiger xvfb-run xvfb
exec xvfb-run -a "$@"

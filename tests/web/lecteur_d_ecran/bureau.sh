#!/usr/bin/env bash
# bureau.sh COMMANDE...: runs the command in a desktop of its own, as a screen reader finds one:
# a virtual X screen, a session bus, and on it the accessibility bus with its registry, enabled.
# Skipped (status 77) when a tool is missing, naming its Debian package.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage : $0 COMMANDE..." >&2; exit 2; }
# shellcheck source=../../commun.sh
. "$(dirname "$0")/../../commun.sh"
exiger xvfb-run xvfb dbus-run-session dbus-daemon dbus-send dbus-bin xdotool xdotool \
  /usr/libexec/at-spi-bus-launcher at-spi2-core /usr/libexec/at-spi2-registryd at-spi2-core \
  /usr/bin/python3 python3

if [ -z "${EVALBOOL_BUREAU:-}" ]; then
  exec env EVALBOOL_BUREAU=1 xvfb-run -a -s '-screen 0 1280x900x24 -nolisten tcp' \
    dbus-run-session -- bash "$0" "$@"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.05
done
/usr/libexec/at-spi2-registryd --use-gnome-session >/dev/null 2>&1 &
# Applications that ask the bus whether assistive technology runs are told it does.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null
"$@"

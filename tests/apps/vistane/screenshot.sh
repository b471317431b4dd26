#!/usr/bin/env bash
# Starts the drawing program on a virtual X screen with a fresh home and a
# network with an attribute dataset, waits for its main window, saves a
# picture of the coloured network, closes the window as a person does and
# checks that the program ended and wrote its settings.
#   screenshot.sh VISTANE VTSHOT NETWORK ATTRIBUTES OUT.png
# Exit 77 (skipped) when there is no virtual X server.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xscreen.sh"

vistane="$1" vtshot="$2" net="$3" attr="$4" out="$5"
xscreen_enter "$out" "$0" "$@"

xscreen_launch "$TMPDIR/vistane.log" "$vistane" "$net" "$attr"
# The caption names the network and attribute files once the command line
# has read them.
xscreen_waitwindow "main window" -E '"Vistane [0-9]+\.[0-9]+ - net and attr"'
xscreen_grab "$vtshot" "$out"
xscreen_close "$vtshot"
if [ -z "$closed" ]; then
  echo "vistane stopped (vtshot cannot close windows here, so the exit was not checked)"
  exit 0
fi
[ "$rc" -eq 0 ] || fail "vistane ended with status $rc"
ini="$XDG_CONFIG_HOME/Quorvane/Vistane.ini"
for name in Top Left Width Height State DefaultFolder; do
  grep -q "^$name=" "$ini" || fail "$name was not written at exit"
done
grep -q '^Vistane=/' "$XDG_CONFIG_HOME/Quorvane/Shared.ini" || fail "the program's path was not registered"
echo "vistane closed and wrote its settings"

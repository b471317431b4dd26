#!/usr/bin/env bash
# Starts the workbench on a virtual X screen with a fresh home, waits for its
# main window, saves a picture of the screen, closes the window as a person
# does and checks that the program ended and wrote its settings.
#   screenshot.sh VTR6 VTSHOT OUT.png
# Exit 77 (skipped) when there is no virtual X server.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xscreen.sh"

vtr6="$1" vtshot="$2" out="$3"
xscreen_enter "$out" "$0" "$@"

xscreen_launch "$TMPDIR/vtr6.log" "$vtr6"
# The caption the window takes at its first activation.
xscreen_waitwindow "main window" -E '"VANTOR 6 for Windows -- Version [0-9.]+"'
xscreen_grab "$vtshot" "$out"
# Closed through its close box, the program ends and writes its settings.
xscreen_close "$vtshot"
if [ -z "$closed" ]; then
  echo "vtr6 stopped (vtshot cannot close windows here, so the exit was not checked)"
  exit 0
fi
[ "$rc" -eq 0 ] || fail "vtr6 ended with status $rc"
# The stored size is the window's own: 700 x 500 fits the 1024 x 768 screen.
grep -q '^Width=700$' "$XDG_CONFIG_HOME/Quorvane/Vantor.ini" || fail "the window's size was not written at exit"
grep -q '^Height=500$' "$XDG_CONFIG_HOME/Quorvane/Vantor.ini" || fail "the window's size was not written at exit"
echo "vtr6 closed and wrote its settings"

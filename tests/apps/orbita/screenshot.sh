#!/usr/bin/env bash
# Starts the ego-network program on a star-command ego file on a virtual X
# screen, turns from the Information tab to the Egos tab with Ctrl+Tab as a
# person does, saves a picture of the screen, goes on to the Visualization
# tab, where the first ego's network is drawn, saves a second picture
# (OUT-visualization.png) and closes the window.
#   screenshot.sh ORBITA VTSHOT EGOFILE OUT.png
# Exit 77 (skipped) when there is no virtual X server.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xscreen.sh"

orbita="$1" vtshot="$2" egofile="$3" out="$4"
xscreen_enter "$out" "$0" "$@"

xscreen_launch "$TMPDIR/orbita.log" "$orbita" "$egofile"
xscreen_waitwindow "main window" -E '" Orbita -- Analysis of Ego Networks -- Version [0-9.]+"'
# The window has read the file by now; Ctrl+Tab wraps from the last tab to Egos.
sleep 0.5
"$vtshot" key "$id" ctrl+tab || echo "the Egos tab could not be chosen; the picture shows the first tab shown"
sleep 0.5
xscreen_grab "$vtshot" "$out"
# Alters, Alter-Alter Ties, Measures, then Visualization.
for _ in 1 2 3 4; do
  "$vtshot" key "$id" ctrl+tab || echo "the next tab could not be chosen"
  sleep 0.3
done
sleep 0.5
xscreen_grab "$vtshot" "${out%.png}-visualization.png"
xscreen_close "$vtshot"
[ "$rc" -eq 0 ] || fail "orbita ended with status $rc"
echo "orbita closed"

#!/usr/bin/env bash
# File > Exit ends the ego-network program: started on a virtual X screen
# with a star-command ego file, it is sent Alt+F and X as a person presses
# them and must end by itself with status 0.
#   exit.sh ORBITA VTSHOT EGOFILE SCRATCH.png
# Exit 77 (skipped) when there is no virtual X server.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xscreen.sh"

orbita="$1" vtshot="$2" egofile="$3" out="$4"
xscreen_enter "$out" "$0" "$@"

xscreen_launch "$TMPDIR/orbita.log" "$orbita" "$egofile"
xscreen_waitwindow "main window" -E '" Orbita -- Analysis of Ego Networks -- Version [0-9.]+"'
# On a busy machine the menu may open after X was sent: Escape closes it
# and the keys go again, a few times.
for attempt in 1 2 3 4 5; do
  sleep 0.5
  "$vtshot" key "$id" alt+f || fail "Alt+F could not be sent"
  sleep 0.5
  "$vtshot" key "$id" x || fail "X could not be sent"
  for _ in $(seq 1 100); do
    kill -0 "$xscreen_pid" 2>/dev/null || break 2
    sleep 0.05
  done
  "$vtshot" key "$id" escape || true
done
kill -0 "$xscreen_pid" 2>/dev/null && fail "the program still runs after File > Exit was pressed $attempt times"
wait "$xscreen_pid"
rc=$?
[ "$rc" -eq 0 ] || fail "orbita ended with status $rc after File > Exit"
echo "File > Exit ended orbita"

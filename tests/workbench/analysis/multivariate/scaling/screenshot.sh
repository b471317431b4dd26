#!/usr/bin/env bash
# Shows the scatter plot viewer with a labelled 12-point plot on a virtual X
# screen (the test program's screenshot case), saves a picture of the screen
# and closes the window as a person does.
#   screenshot.sh TESTPROGRAM VTSHOT OUT.png
# Exit 77 (skipped) when there is no virtual X server.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../../support/xscreen.sh"

program="$1" vtshot="$2" out="$3"
xscreen_enter "$out" "$0" "$@"

VT_SCATTERSHOT=1 "$program" --gtest_filter='scatterscreenshot.*' >"$TMPDIR/program.log" 2>&1 &
xscreen_started $! "$TMPDIR/program.log"
xscreen_waitwindow "viewer window" -F '" Scatter Plot Viewer"'
xscreen_grab "$vtshot" "$out"
xscreen_close "$vtshot"
if [ -z "$closed" ]; then
  echo "viewer stopped (vtshot cannot close windows here, so the exit was not checked)"
  exit 0
fi
[ "$rc" -eq 0 ] || fail "the test program ended with status $rc"
echo "viewer closed"

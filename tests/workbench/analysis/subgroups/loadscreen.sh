#!/usr/bin/env bash
# The waiting window of a long dataset load on a virtual X screen (the test
# program's loadscreenshot case): it shows and is painted during the load,
# and its Stop ends the load; the picture is saved in OUT.png.
#   loadscreen.sh TESTPROGRAM OUT.png
# Exit 77 (skipped) when there is no virtual X server.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../support/xscreen.sh"

program="$1" out="$2"
xscreen_enter "$out" "$0" "$@"
VT_LOADSHOT="$out" exec "$program" --gtest_filter='loadscreenshot.*'

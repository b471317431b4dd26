#!/usr/bin/env bash
# The drawing program's stop window during a large open on a virtual X
# screen (the test program's openscreenshot case): it shows and is painted
# while the file is read, and its Stop ends the read; the picture is saved
# in OUT.png.
#   openscreen.sh TESTPROGRAM OUT.png
# Exit 77 (skipped) when there is no virtual X server.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xscreen.sh"

program="$1" out="$2"
xscreen_enter "$out" "$0" "$@"
VT_OPENSHOT="$out" exec "$program" --gtest_filter='openscreenshot.*'

#!/usr/bin/env bash
# The waiting window's tests on a virtual X screen: the window shows, the
# other windows repaint, and " STOP!" and Esc end the computation.
#   waitingscreen.sh TEST_WORKBENCH_SHELL
# Exit 77 (skipped) when there is no virtual X server.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xscreen.sh"

tests="$1"
xscreen_enter "${TMPDIR:-/tmp}/waitingscreen-unused.png" "$0" "$@"
exec "$tests" --gtest_filter='waitingscreen.*'

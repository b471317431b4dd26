#!/usr/bin/env bash
# test_run.sh RUN BUILD: the checks of the start script, many times over. Its
# target check once failed most starts (ninja killed by SIGPIPE under
# pipefail), so a single pass proves nothing.
set -euo pipefail
script="$1"
builddir="$2"

# Sourcing gives the functions only; an argument it does not know makes an
# older script stop at its usage line instead of building.
# shellcheck source=../../run
source "$script" sourced-by-test
build="$builddir"

fail() { echo "FAIL: $*" >&2; exit 1; }

for i in $(seq 1 20); do
  for t in vtr6 vistane orbita; do
    hastarget "$t" || fail "check $i: $t not found"
  done
  ! hastarget vtr || fail "check $i: a prefix of a target counts as one"
  ! hastarget no-such-program || fail "check $i: an unknown target counts as one"
done

# The workbench hands over to the drawing program beside it, so both are built.
[ "$(programtargets vtr6)" = "vtr6 vistane" ] || fail "./run builds '$(programtargets vtr6)' for the workbench"
[ "$(programtargets vistane)" = "vistane" ] || fail "./run vistane builds '$(programtargets vistane)'"
[ "$(programtargets orbita)" = "orbita" ] || fail "./run orbita builds '$(programtargets orbita)'"

# Without a build folder the check says no, it does not stop the script.
build="$builddir/no-such-folder"
! hastarget vtr6 2>/dev/null || fail "a missing build folder has targets"
echo "ok"

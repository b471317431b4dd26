#!/usr/bin/env bash
# The drawing program without a display: a network and its attributes read
# and exit 0, a missing network exits 1, an unknown file type says so, and a
# command file exits 2 until batch files are built.
#   headless.sh VISTANE NETWORK ATTRIBUTES
set -uo pipefail
vistane="$1" net="$2" attr="$3"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vt-headless.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u VT_SCRIPTED -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$scratch/config" \
  HOME="$scratch" "$vistane" "$@" 2>"$scratch/err"; }
fail() { echo "FAILED: $*"; cat "$scratch/err"; exit 1; }

run "$net" "$attr" || fail "a network with attributes did not exit 0"
run --headless --canvas 640x480 "$net" || fail "--headless --canvas did not exit 0"
run "$scratch/missing.##h"; [ $? -eq 1 ] || fail "a missing network did not exit 1"
run "$scratch/net.xyz"
grep -q 'Unable to ascertain filetype -- make sure to use std extensions.' "$scratch/err" ||
  fail "an unknown file type was not reported"
touch "$scratch/vantor.txt"
run batch "$scratch/vantor.txt"; [ $? -eq 2 ] || fail "a batch run did not exit 2"
grep -q 'Batch files are not built yet.' "$scratch/err" || fail "the batch run did not say why"
[ -e "$scratch/vantor.txt" ] || fail "a command file that did not run was deleted"
run --canvas big "$net"; [ $? -eq 2 ] || fail "a malformed --canvas did not exit 2"
echo "headless runs exit as they should"

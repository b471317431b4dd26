#!/usr/bin/env bash
# The drawing program without a display: a network and its attributes read
# and exit 0, a VNA file's rows passed over said in one box, a missing network or an unknown file type exits 1 and says so,
# the workbench's hand-over file is used up only in its scratch folder (the
# workbench's default, the settings folder, here), and a command file runs: the golden batch run's files equal the committed ones
# byte for byte, twice, its status says whether a line failed, and a command
# file that cannot be opened exits 2.
#   headless.sh VISTANE NETWORK ATTRIBUTES VNA GOLDEN
set -uo pipefail
vistane="$1" net="$2" attr="$3" vna="$4" golden="$5"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vt-headless.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u VT_SCRIPTED -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$scratch/config" \
  HOME="$scratch" "$vistane" "$@" 2>"$scratch/err"; }
fail() { echo "FAILED: $*"; cat "$scratch/err"; exit 1; }

run "$net" "$attr" || fail "a network with attributes did not exit 0"
run --headless --canvas 640x480 "$net" || fail "--headless --canvas did not exit 0"
run "$scratch/missing.##h"; [ $? -eq 1 ] || fail "a missing network did not exit 1"
run "$scratch/net.xyz"; [ $? -eq 1 ] || fail "an unknown file type did not exit 1"
grep -q 'Unable to ascertain filetype -- make sure to use std extensions.' "$scratch/err" ||
  fail "an unknown file type was not reported"
# What a read passed over is said once, in one box; a clean file says nothing.
{ printf '*Tie data\nfrom to\na b\n'; for ((r = 0; r < 20000; r++)); do echo a; done; } >"$scratch/bad.vna"
run "$scratch/bad.vna" || fail "a file with rows naming no node did not exit 0"
[ "$(grep -c 'were passed over:' "$scratch/err")" -eq 1 ] || fail "the rows passed over were not said once"
grep -qx '20000 tie rows name no node and are skipped (the first: "a" to "").' "$scratch/err" ||
  fail "the box did not count the rows passed over"
run "$vna" || fail "a clean VNA file did not exit 0"
grep -q 'passed over' "$scratch/err" && fail "a clean VNA file said something was passed over"
touch "$scratch/config/vantor.txt" "$scratch/vantor.txt"
run batch "$scratch/config/vantor.txt" || fail "an empty hand-over command file did not exit 0"
[ -e "$scratch/config/vantor.txt" ] && fail "the hand-over command file was not used up"
run batch "$scratch/vantor.txt" || fail "a user's own vantor.txt did not exit 0"
[ -e "$scratch/vantor.txt" ] || fail "a user's own vantor.txt was deleted"
run batch "$scratch/no such.txt"; [ $? -eq 2 ] || fail "an unopened command file did not exit 2"
grep -q "Unable to open the command file $scratch/no such.txt" "$scratch/err" || fail "the unopened file was not named"

# The golden run, in a folder of its own, twice.
for pass in 1 2; do
  work="$scratch/run$pass"
  mkdir -p "$work"
  cp "$vna" "$work/net.vna"
  cp "$golden/batch.txt" "$work/batch.txt"
  (cd "$work" && run batch batch.txt); [ $? -eq 1 ] || fail "the golden run with a bad line did not exit 1"
  [ "$(cat "$work/batch.log")" = "Can't find relation nosuch" ] || fail "the log holds more than the failure line"
  for f in saved.vna results.vna nodes.xml ties.xml constraint.csv; do
    cmp -s "$golden/$f" "$work/$f" || fail "pass $pass: $f differs from the golden file"
  done
  [ "$(head -c 2 "$work/picture.jpg" | od -An -tx1 | tr -d ' ')" = "ffd8" ] || fail "picture.jpg is no JPEG"
done
cmp -s "$scratch/run1/picture.jpg" "$scratch/run2/picture.jpg" || fail "the second run's picture differs"
grep -v selectrel "$golden/batch.txt" >"$scratch/run1/good.txt"
(cd "$scratch/run1" && run batch good.txt) || fail "the golden run without the bad line did not exit 0"
[ -s "$scratch/run1/good.log" ] && fail "a run without failures logged something"
run --canvas big "$net"; [ $? -eq 2 ] || fail "a malformed --canvas did not exit 2"
echo "headless runs exit as they should"

#!/usr/bin/env bash
# The ego-network program's headless open: an ego file loaded, its tables
# reported on standard output and exit 0; a file it cannot use said on
# standard error with exit 1, each soon, however large its header claims
# to be; a command line it cannot use exits 2.
#   headless.sh ORBITA EGOFILE
set -uo pipefail
orbita="$1" egofile="$2"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vt-orbheadless.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u VT_SCRIPTED -u QT_QPA_PLATFORM HOME="$scratch" XDG_CONFIG_HOME="$scratch" \
    TMPDIR="$scratch" timeout 60 "$orbita" "$@" >"$scratch/out" 2>"$scratch/err"
}
fail() { echo "FAILED: $*"; cat "$scratch/out" "$scratch/err"; exit 1; }
expect() {  # expect STATUS PATTERN FILE -- ARGS
  local want="$1" pattern="$2" where="$3"
  shift 4
  run "$@"
  local rc=$?
  [ "$rc" -eq "$want" ] || fail "orbita $* ended with $rc, not $want"
  grep -q -- "$pattern" "$scratch/$where" || fail "orbita $* did not say: $pattern"
}

expect 0 "$(basename "$egofile"): [1-9][0-9]* egos, [1-9][0-9]* alters" out -- --headless "$egofile"
printf '*Ego data\nid\n1\n*Alter data\nfrom to\n1 A1\n9 A2\n' >"$scratch/orphan.vna"
expect 0 'NOTE: 1 alter names an ego the egos table does not hold: 9->A2' out -- --headless "$scratch/orphan.vna"
expect 1 'cannot be opened' err -- --headless "$scratch/missing.vna"
: >"$scratch/empty.vna"
expect 1 'has no egos section (a line such as "\*Ego data") and no alters section' err -- --headless "$scratch/empty.vna"
printf '*Alter data\nfrom to\n1 A1\n' >"$scratch/noegos.vna"
expect 1 "The file $scratch/noegos.vna has no egos section" err -- --headless "$scratch/noegos.vna"
{
  printf '*Ego data\nid '
  yes v | head -n 1000000 | tr '\n' ' '
  printf '\n1 2\n*Alter data\nfrom to\n1 A1\n'
} >"$scratch/wide.vna"
expect 1 'names 1000001 columns in its egos section' err -- --headless "$scratch/wide.vna"
expect 2 'orbita --headless FILE' err -- --headless
echo "headless opens end as they should"

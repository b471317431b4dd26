#!/usr/bin/env bash
# Shows the scatter plot viewer with a labelled 12-point plot on a virtual X
# screen (the test program's screenshot case), saves a picture of the screen
# and closes the window as a person does.
#   screenshot.sh TESTPROGRAM VTSHOT OUT.png
# Exit 77 (skipped) when there is no virtual X server.
set -uo pipefail

program="$1" vtshot="$2" out="$3"

if [ -z "${VT_INNER:-}" ]; then
  for tool in xvfb-run xwininfo xauth; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (scripts/install-deps installs it)"
      exit 77
    fi
  done
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/vt-scattershot.XXXXXX")"
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/home" "$scratch/config" "$scratch/tmp" "$scratch/runtime"
  chmod 700 "$scratch/runtime"
  rm -f "$out"
  env -u VT_SCRIPTED -u QT_QPA_PLATFORM VT_INNER=1 HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
    TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/runtime" \
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
  rc=$?
  if [ ! -e "$scratch/tmp/x-started" ]; then
    echo "SKIPPED: the virtual X server did not start here (xvfb-run ended with $rc)"
    exit 77
  fi
  exit $rc
fi

if ! xwininfo -root >/dev/null 2>&1; then
  echo "SKIPPED: the virtual X screen cannot be reached"
  exit 77
fi
touch "$TMPDIR/x-started"

export QT_QPA_PLATFORM=xcb
VT_SCATTERSHOT=1 "$program" --gtest_filter='scatterscreenshot.*' >"$TMPDIR/program.log" 2>&1 &
pid=$!

fail() {
  echo "FAILED: $*"
  echo "--- program output"; cat "$TMPDIR/program.log"
  kill "$pid" 2>/dev/null
  exit 1
}

id=""
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || fail "the program ended before the viewer showed"
  id="$(xwininfo -root -tree 2>/dev/null | grep -F '" Scatter Plot Viewer"' | awk '{print $1}' | head -n1)"
  [ -n "$id" ] && break
  sleep 0.05
done
[ -n "$id" ] || fail "no viewer window within 30 s"

ok=""
for _ in $(seq 1 150); do
  if "$vtshot" grab "$out"; then ok=1; break; fi
  sleep 0.1
done
[ -n "$ok" ] || fail "the screen stayed blank"
echo "screen saved in $out"

if ! "$vtshot" close "$id"; then
  kill "$pid"
fi
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs 30 s after the viewer was closed"
wait "$pid"
exit 0

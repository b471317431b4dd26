#!/usr/bin/env bash
# Starts the ego-network program on a star-command ego file on a virtual X
# screen, turns from the Information tab to the Egos tab with Ctrl+Tab as a
# person does, saves a picture of the screen and closes the window.
#   screenshot.sh ORBITA VTSHOT EGOFILE OUT.png
# Exit 77 (skipped) when there is no virtual X server.
set -uo pipefail

orbita="$1" vtshot="$2" egofile="$3" out="$4"

if [ -z "${VT_INNER:-}" ]; then
  for tool in xvfb-run xwininfo xauth; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (scripts/install-deps installs it)"
      exit 77
    fi
  done
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/orb-shot.XXXXXX")"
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
"$orbita" "$egofile" >"$TMPDIR/orbita.log" 2>&1 &
pid=$!

fail() {
  echo "FAILED: $*"
  echo "--- program output"; cat "$TMPDIR/orbita.log"
  kill "$pid" 2>/dev/null
  exit 1
}

id=""
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || fail "orbita ended before its window showed"
  id="$(xwininfo -root -tree 2>/dev/null | grep -E '" Orbita -- Analysis of Ego Networks -- Version [0-9.]+"' | awk '{print $1}' | head -n1)"
  [ -n "$id" ] && break
  sleep 0.05
done
[ -n "$id" ] || fail "no main window within 30 s"
# The window has read the file by now; Ctrl+Tab wraps from the last tab to Egos.
sleep 0.5
"$vtshot" key "$id" ctrl+tab || echo "the Egos tab could not be chosen; the picture shows the first tab shown"
sleep 0.5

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
kill -0 "$pid" 2>/dev/null && fail "orbita still runs 30 s after its window was closed"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "orbita ended with status $rc"
echo "orbita closed"

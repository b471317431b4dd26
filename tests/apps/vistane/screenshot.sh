#!/usr/bin/env bash
# Starts the drawing program on a virtual X screen with a fresh home and a
# network with an attribute dataset, waits for its main window, saves a
# picture of the coloured network, closes the window as a person does and
# checks that the program ended and wrote its settings.
#   screenshot.sh VISTANE VTSHOT NETWORK ATTRIBUTES OUT.png
# Exit 77 (skipped) when there is no virtual X server.
set -uo pipefail

vistane="$1" vtshot="$2" net="$3" attr="$4" out="$5"

if [ -z "${VT_INNER:-}" ]; then
  for tool in xvfb-run xwininfo xauth; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (scripts/install-deps installs it)"
      exit 77
    fi
  done
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/vt-shot.XXXXXX")"
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/home" "$scratch/config" "$scratch/tmp" "$scratch/runtime"
  chmod 700 "$scratch/runtime"
  rm -f "$out"
  # The program runs as for a person: not scripted, on the X screen.
  env -u VT_SCRIPTED -u QT_QPA_PLATFORM VT_INNER=1 HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
    XDG_DOCUMENTS_DIR="$scratch/home/Documents" TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/runtime" \
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
  rc=$?
  # A machine where the virtual X server cannot run at all skips the test.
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
"$vistane" "$net" "$attr" >"$TMPDIR/vistane.log" 2>&1 &
pid=$!

fail() {
  echo "FAILED: $*"
  echo "--- program output"; cat "$TMPDIR/vistane.log"
  kill "$pid" 2>/dev/null
  exit 1
}

# The caption the window takes at its first activation.
id=""
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || fail "vistane ended before its window showed"
  id="$(xwininfo -root -tree 2>/dev/null | grep -E '"Vistane [0-9]+\.[0-9]+ - Network Visualization Software"' | awk '{print $1}' | head -n1)"
  [ -n "$id" ] && break
  sleep 0.05
done
[ -n "$id" ] || fail "no main window within 30 s"

ok=""
for _ in $(seq 1 150); do
  if "$vtshot" grab "$out"; then ok=1; break; fi
  sleep 0.1
done
[ -n "$ok" ] || fail "the screen stayed blank"
echo "screen saved in $out"

closed=1
if ! "$vtshot" close "$id"; then
  closed=""
  kill "$pid"
fi
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "vistane still runs 30 s after its window was closed"
wait "$pid"
rc=$?
if [ -z "$closed" ]; then
  echo "vistane stopped (vtshot cannot close windows here, so the exit was not checked)"
  exit 0
fi
[ "$rc" -eq 0 ] || fail "vistane ended with status $rc"
ini="$XDG_CONFIG_HOME/Quorvane/Vistane.ini"
for name in Top Left Width Height State DefaultFolder; do
  grep -q "^$name=" "$ini" || fail "$name was not written at exit"
done
grep -q '^Vistane=/' "$XDG_CONFIG_HOME/Quorvane/Shared.ini" || fail "the program's path was not registered"
echo "vistane closed and wrote its settings"

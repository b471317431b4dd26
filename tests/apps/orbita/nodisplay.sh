#!/usr/bin/env bash
# The ego-network program without a display says that it needs one and
# exits 2 (Qt alone would abort with 134).
#   nodisplay.sh ORBITA EGOFILE
set -uo pipefail
orbita="$1" egofile="$2"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vt-nodisplay.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u VT_SCRIPTED -u QT_QPA_PLATFORM HOME="$scratch" XDG_CONFIG_HOME="$scratch" \
  TMPDIR="$scratch" timeout 60 "$orbita" "$egofile" >"$scratch/out" 2>"$scratch/err"
rc=$?
[ "$rc" -eq 2 ] || { echo "FAILED: orbita without a display ended with $rc, not 2"; cat "$scratch/err"; exit 1; }
grep -q 'Orbita needs a display' "$scratch/err" || { echo "FAILED: it did not say why"; cat "$scratch/err"; exit 1; }
echo "orbita without a display: $(cat "$scratch/err")"

# The screen tests' shared steps, sourced by each tests/.../screenshot.sh.
# xscreen_enter re-runs the calling script on a virtual X screen with a fresh
# home and exits with its status (77, skipped, when no server can run; a
# failure in CI, VT_CI set, whose set-up installs the server); in the inner
# run it returns once the screen can be reached.

xscreen_skip() {  # reason
  if [ -n "${VT_CI:-}" ]; then
    echo "FAILED: $*; CI's set-up must make it"
    exit 1
  fi
  echo "SKIPPED: $*"
  exit 77
}

xscreen_enter() {  # out.png script args...
  local out="$1"
  shift
  if [ -z "${VT_INNER:-}" ]; then
    rm -f "$out"
    local tool
    for tool in Xvfb xwininfo; do
      if ! command -v "$tool" >/dev/null 2>&1; then
        xscreen_skip "$tool is not installed (scripts/install-deps installs it)"
      fi
    done
    scratch="$(mktemp -d "${TMPDIR:-/tmp}/vt-shot.XXXXXX")"
    mkdir -p "$scratch/home" "$scratch/config" "$scratch/tmp" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    # The server picks a free display itself and names it once it listens:
    # no guessed numbers, no race with other servers on the machine. It must
    # not reset when its last client leaves: the check below is such a
    # client, and a program connecting during the reset is turned away.
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
    xscreen_server=$!
    trap 'kill "$xscreen_server" 2>/dev/null; wait "$xscreen_server" 2>/dev/null; rm -rf "$scratch"' EXIT
    local display=""
    for _ in $(seq 1 300); do
      if read -r display <"$scratch/display" 2>/dev/null && [ -n "$display" ]; then break; fi
      display=""
      kill -0 "$xscreen_server" 2>/dev/null || break
      sleep 0.1
    done
    # A machine where the virtual X server cannot run at all skips the test.
    if [ -z "$display" ]; then
      xscreen_skip "the virtual X server did not start here: $(tail -n 3 "$scratch/xvfb.log" | tr '\n' ' ')"
    fi
    # The program runs as for a person: not scripted, on the X screen.
    env -u VT_SCRIPTED -u QT_QPA_PLATFORM -u XAUTHORITY VT_INNER=1 DISPLAY=":$display" XSCREEN_LOG="$scratch/xvfb.log" HOME="$scratch/home" \
      XDG_CONFIG_HOME="$scratch/config" XDG_DOCUMENTS_DIR="$scratch/home/Documents" TMPDIR="$scratch/tmp" \
      XDG_RUNTIME_DIR="$scratch/runtime" bash "$@"
    exit $?
  fi
  if ! xwininfo -root >/dev/null 2>&1; then
    xscreen_skip "the virtual X screen cannot be reached"
  fi
  export QT_QPA_PLATFORM=xcb
}

# After the program was started in the background: its pid and log.
xscreen_started() {  # pid log
  xscreen_pid="$1" xscreen_log="$2"
}

# Starts the program in the background with its output in log. Started this
# way, a program that the X screen turned away at its connection (which a
# loaded machine has been seen to do once in a while) is started again by
# xscreen_waitwindow, at most twice.
xscreen_launch() {  # log program args...
  xscreen_log="$1"
  shift
  xscreen_cmd=("$@")
  xscreen_retries=2
  "${xscreen_cmd[@]}" >"$xscreen_log" 2>&1 &
  xscreen_pid=$!
}

fail() {
  echo "FAILED: $*"
  echo "--- program output"; cat "$xscreen_log"
  # What the X server said, and whether it still answers: a screen that
  # went away is the machine's fault, not the program's.
  echo "--- X server on $DISPLAY ($(xwininfo -root >/dev/null 2>&1 && echo answering || echo not answering))"
  [ -n "${XSCREEN_LOG:-}" ] && tail -n 20 "$XSCREEN_LOG"
  kill "$xscreen_pid" 2>/dev/null
  exit 1
}

# Sets id to the window whose title line matches the grep arguments.
# Generous waits: the suite runs in parallel on small machines.
xscreen_waitwindow() {  # what grepargs...
  local what="$1"
  shift
  id=""
  for _ in $(seq 1 600); do
    if ! kill -0 "$xscreen_pid" 2>/dev/null; then
      if [ "${xscreen_retries:-0}" -gt 0 ] && grep -q "could not connect to display" "$xscreen_log"; then
        xscreen_retries=$((xscreen_retries - 1))
        echo "the X screen turned the program away; starting it again"
        cat "$xscreen_log"
        "${xscreen_cmd[@]}" >"$xscreen_log" 2>&1 &
        xscreen_pid=$!
        continue
      fi
      fail "the program ended before its $what showed"
    fi
    id="$(xwininfo -root -tree 2>/dev/null | grep "$@" | awk '{print $1}' | head -n1)"
    [ -n "$id" ] && break
    sleep 0.05
  done
  [ -n "$id" ] || fail "no $what within 30 s"
}

# Drawn a moment after it is mapped: grab until the picture holds the window.
xscreen_grab() {  # vtshot out
  local ok=""
  for _ in $(seq 1 150); do
    if "$1" grab "$2"; then ok=1; break; fi
    sleep 0.1
  done
  [ -n "$ok" ] || fail "the screen stayed blank"
  echo "screen saved in $2"
}

# Closes the window through its close box and waits for the program to end;
# sets rc to its status and closed to 1 (empty when vtshot could not close
# it here and the program was killed).
xscreen_close() {  # vtshot
  closed=1
  if ! "$1" close "$id"; then
    closed=""
    kill "$xscreen_pid"
  fi
  for _ in $(seq 1 600); do
    kill -0 "$xscreen_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$xscreen_pid" 2>/dev/null && fail "the program still runs 30 s after its window was closed"
  wait "$xscreen_pid"
  rc=$?
}

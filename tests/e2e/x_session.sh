# Sourced by the end-to-end scripts: a scratch folder, a private X server, a clean user,
# the program started and quit, and the waits they all need. Expects $program and
# $artifacts.

# Makes $work, and at exit ends the program and every process in $pids and removes
# $work. `fail` then leaves a screenshot of the whole screen named FAILURE_SHOT.
begin_session() {
  work=$(mktemp -d)
  failure_shot="$artifacts/$1"
  pids=()
  app_pid=""
  xvfb_pid=""
  trap end_session EXIT
}

end_session() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  # Until the X server has gone, its display cannot serve the next test.
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*" >&2
  # What the program said, since the folder goes with the test.
  [ -s "$work/app.log" ] && tail -n 40 "$work/app.log" >&2
  if [ -n "${xvfb_pid:-}" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "The X server has ended; it said:" >&2
    tail -n 20 "$work/xvfb.log" >&2 || true
  fi
  [ -n "${DISPLAY:-}" ] && import -window root "$failure_shot" 2>/dev/null || true
  exit 1
}

# Starts Xvfb with one screen of SIZE (e.g. 1366x768); exports DISPLAY and adds the server to
# $pids. The server picks a free display number itself and writes it once it accepts
# connections, so two tests never race for one number. No reset when the last client leaves:
# the short-lived helpers (xdotool, import) must not make the server start over under the
# program.
start_xvfb() {
  local size=$1 number_file="$work/xvfb.display"
  : >"$number_file"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
    3>"$number_file" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  pids+=("$xvfb_pid")
  for _ in $(seq 200); do
    if [ "$(wc -l <"$number_file")" -ge 1 ]; then
      export DISPLAY=":$(head -1 "$number_file")"
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "Xvfb did not start"
}

# Fails when the X server has ended, with what it said.
check_xvfb() {
  kill -0 "$xvfb_pid" 2>/dev/null || fail "the X server on $DISPLAY has ended"
}

# A user of our own under $work: no settings, no theme, no log beside the caller's; the
# program through X11 in the language LANGUAGE (e.g. fr_FR.UTF-8).
use_clean_user() {
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  export QT_QPA_PLATFORM=xcb LANG=$1
  # An X11 session, whatever desktop runs the tests.
  export XDG_SESSION_TYPE=x11
  unset WAYLAND_DISPLAY
}

# Waits (up to $2 seconds) for a window whose title matches the regex $1; prints its id.
wait_window() {
  local id=""
  for _ in $(seq $(($2 * 10))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Gives the keyboard to a window (there is no window manager to do it).
focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.3
}

# The main window's title, once the program is started.
caption() { xdotool getwindowname "$main" 2>/dev/null || true; }

# Waits (up to $2 seconds) until the main window's title is exactly $1.
wait_caption() {
  local title=""
  for _ in $(seq $(($2 * 10))); do
    title=$(caption)
    [ "$title" = "$1" ] && return 0
    sleep 0.1
  done
  fail "caption is '$title', expected '$1'"
}

# Starts the program with ARGS; sets app_pid and main (its main window).
start() {
  check_xvfb
  "$program" "$@" >>"$work/app.log" 2>&1 &
  app_pid=$!
  main=$(wait_window '^Pelorama' 20) || fail "the main window did not appear"
  sleep 0.5
}

# Quits with Ctrl+Q, which must end the program without a question.
stop() {
  focus "$main"
  xdotool key --clearmodifiers ctrl+q
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid" || true; app_pid=""; return 0; }
    sleep 0.1
  done
  fail "the program did not quit"
}

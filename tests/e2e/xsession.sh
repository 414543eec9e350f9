# Shell helpers for the end-to-end tests: a private X server (Xvfb) with an optional
# window manager, waiting for windows, screenshots. Source it; call stop_x on exit.

# start_x [--wm]: starts Xvfb on a free display, exports DISPLAY; with --wm also openbox.
# Without a window manager an SDL window takes xdotool's keys and clicks; a GTK dialog
# then takes only clicks.
start_x() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number
  read -r -t 20 number <"$fifo" || { echo "xsession: Xvfb did not start" >&2; rm -f "$fifo"; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
  WM_PID=""
  if [ "${1:-}" = "--wm" ]; then start_wm; fi
}

# start_wm: a window manager (openbox) on the running X server.
start_wm() {
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  sleep 0.5
}

# focus_window ID: without a window manager the keyboard focus follows the pointer,
# so the pointer is moved into the window and the focus set on it.
focus_window() {
  xdotool mousemove --window "$1" 10 10 >/dev/null 2>&1
  xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
}

stop_x() {
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null || true
}

# wait_window NAME SECONDS: prints the id of the first visible window named NAME.
wait_window() {
  local name=$1 seconds=$2 id=""
  local deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# wait_exit PID SECONDS: waits for the background process PID (a child of this shell)
# to end and sets EXIT_CODE to its exit code, or to "timeout" when it outlived SECONDS
# (it is then killed). Call it directly, not in $(...): only this shell can reap it.
wait_exit() {
  local pid=$1 seconds=$2 marker
  marker=$(mktemp)
  ( sleep "$seconds"; if kill -9 "$pid" 2>/dev/null; then echo timeout >"$marker"; fi ) &
  local watchdog=$!
  EXIT_CODE=0
  wait "$pid" || EXIT_CODE=$?
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
  [ -s "$marker" ] && EXIT_CODE=timeout
  rm -f "$marker"
}

# screenshot FILE: the whole screen as PNG.
screenshot() { import -window root "$1"; }

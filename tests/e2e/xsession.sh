# Shell helpers for the end-to-end tests: a private X server (Xvfb) with an optional
# window manager, waiting for windows, screenshots. Source it; call stop_x on exit.

# The program keeps its settings per user: every script that sources this file gets a
# config folder of its own, so no run sees another's choices or the user's own.
SCN_E2E_CONFIG=$(mktemp -d "${TMPDIR:-/tmp}/scenotron-config.XXXXXX")
export XDG_CONFIG_HOME=$SCN_E2E_CONFIG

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
  rm -rf "$SCN_E2E_CONFIG"
}

# wait_window NAME SECONDS: prints the id of the first viewable top-level window whose
# name matches NAME (an extended regular expression). The names come from xwininfo,
# which reads titles in any text encoding (xdotool's name search misses UTF-8 titles).
wait_window() {
  local name=$1 seconds=$2 id
  local deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt $deadline ]; do
    for id in $(xwininfo -root -tree 2>/dev/null |
                awk -v pattern="^\"$name\"" '$1 ~ /^0x/ { t = $0; sub(/^ *[^ ]+ +/, "", t); sub(/: .*/, "", t); if (t ~ pattern) print $1 }'); do
      if xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable"; then
        echo $((id))
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}

# screenshot FILE: the whole screen as PNG.
screenshot() { import -window root "$1"; }

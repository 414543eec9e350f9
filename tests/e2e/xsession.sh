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

# mean FILE WxH+X+Y: the mean brightness (0..1) of a part of a picture.
mean() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
# brighter A B: 0 when A exceeds B by more than 0.02.
brighter() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b + 0.02) }'; }

# launch DIR LOG PROGRAM [ARG...]: PROGRAM started in DIR in the background with its
# output in LOG; sets PID.
launch() {
  local dir=$1 log=$2
  shift 2
  (cd "$dir" && exec "$@") >"$log" 2>&1 &
  PID=$!
}

# The helpers below check and end the test as the dialog's helpers do: source
# dialog_helpers.sh too.

# open_show PROGRAM DIR LOG [--windowed]: PROGRAM launched in DIR, its setup dialog
# confirmed (with Enter, or with Windowed ticked and OK clicked) and the show's window
# activated; sets PID and WINDOW. Ends the test, failed, when the dialog or the window
# does not appear.
open_show() {
  local program=$1 dir=$2 log=$3
  launch "$dir" "$log" "$program"
  if ! find_dialog 30; then
    check "the setup dialog appears" 1
    finish
    exit 1
  fi
  if [ "${4:-}" = --windowed ]; then
    click_windowed
    click_ok
  else
    xdotool windowactivate --sync "$DLG" >/dev/null 2>&1
    xdotool key Return
  fi
  WINDOW=$(wait_window Engine 60)
  check "the dialog is confirmed and the show's window appears" $([ -n "$WINDOW" ]; echo $?)
  [ -n "$WINDOW" ] || { cat "$log"; finish; exit 1; }
  xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
}

# MENU_AREA: the screen's part where the track menu's rows stand at 1024 x 768.
MENU_AREA=340x340+40+30

# shot_with_menu FILE PACE [AREA...]: a screenshot 12 s into the show, when the menu
# is up. A slow (sanitizer) build is given up to two minutes more, until the menu and
# each AREA are lit.
shot_with_menu() {
  local file=$1 pace=$2 area lit
  shift 2
  sleep 12
  screenshot "$file"
  [ "$pace" = slow ] || return 0
  for _ in $(seq 1 60); do
    lit=0
    for area in "$MENU_AREA" "$@"; do
      brighter "$(mean "$file" "$area")" 0.05 || lit=1
    done
    [ "$lit" = 0 ] && return 0
    sleep 2
    screenshot "$file"
  done
}

# finish_show WORK: the program's log WORK/run.log shown when a check failed, the
# screenshots of WORK kept in $SCN_E2E_SHOTS when it is set, and the count of checks.
finish_show() {
  [ "$failures" -eq 0 ] || cat "$1/run.log"
  mkdir -p "${SCN_E2E_SHOTS:-$1}" && cp "$1"/*.png "${SCN_E2E_SHOTS:-$1}"/ 2>/dev/null
  finish
}

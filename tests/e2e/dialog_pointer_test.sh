#!/usr/bin/env bash
# The program's window after the dialog, and the pointer in back-buffer pixels: full
# screen, an 800 × 600 back buffer covers the 1024 × 768 display, the display's centre
# reads (400, 300) and SetCursorPos(0, 0) lands on the display's top-left pixel;
# windowed, the drawable area is W × H and the pointer reads relative to it.
# Arguments: the dialog probe, the window probe, the program.
set -u
window_probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xsession.sh"
. "$here/dialog_helpers.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/dialog-e2e.XXXXXX")
trap 'stop_x; rm -rf "$work"' EXIT

# ask COMMAND: sends a command to the probe and sets REPLY to its answer.
ask() {
  echo "$1" >&"${PROBE[1]}"
  REPLY=""
  read -r -t 10 -u "${PROBE[0]}" REPLY
}

# geometry ID: "x,y WxH" of the window's drawable area on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x","y" "w"x"h}'
}

# start_probe W H WINDOWED: sets WIN to the program's window, or fails.
start_probe() {
  coproc PROBE { cd "$work" && exec "$window_probe" "$@" 2>"$work/probe.err"; }
  REPLY=""
  read -r -t 30 -u "${PROBE[0]}" REPLY
  [ "$REPLY" = ready ] || { cat "$work/probe.err"; return 1; }
  WIN=$(wait_window Engine 20) || return 1
  sleep 1
}

stop_probe() {
  echo quit >&"${PROBE[1]}"
  wait_end "$PROBE_PID" 10
}

start_x --wm || exit 1

if start_probe 800 600 0; then
  got=$(geometry "$WIN")
  check "full screen: the window covers the display (got $got)" $([ "$got" = "0,0 1024x768" ]; echo $?)
  xprop -id "$WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN
  check "full screen: borderless, as the window manager's full-screen state" $?
  xdotool mousemove --sync 512 384
  ask get
  check "full screen: the display's centre reads (400, 300) (got $REPLY)" $([ "$REPLY" = "cursor 400 300" ]; echo $?)
  xdotool mousemove --sync 1023 767
  ask get
  check "full screen: the bottom-right pixel reads (799, 599) (got $REPLY)" $([ "$REPLY" = "cursor 799 599" ]; echo $?)
  ask home
  eval "$(xdotool getmouselocation --shell)"
  check "full screen: SetCursorPos(0, 0) puts the pointer on the top-left pixel (at $X, $Y)" \
    $([ "$X" = 0 ] && [ "$Y" = 0 ]; echo $?)
  screenshot "$work/fullscreen.png"
  stop_probe
  check "full screen: the probe ends cleanly (got $EXIT_CODE)" $([ "$EXIT_CODE" = 0 ]; echo $?)
else
  check "full screen: the window appears" 1
fi

if start_probe 640 480 1; then
  got=$(geometry "$WIN")
  size=${got#* }
  check "windowed: the drawable area is 640x480 (got $size)" $([ "$size" = 640x480 ]; echo $?)
  wx=${got%%,*}
  wy=${got#*,}
  wy=${wy%% *}
  xdotool mousemove --sync $((wx + 100)) $((wy + 50))
  ask get
  check "windowed: the pointer reads in the window's pixels (got $REPLY)" $([ "$REPLY" = "cursor 100 50" ]; echo $?)
  ask home
  eval "$(xdotool getmouselocation --shell)"
  check "windowed: SetCursorPos(0, 0) goes to the drawable area's corner ($X, $Y for $wx, $wy)" \
    $([ "$X" = "$wx" ] && [ "$Y" = "$wy" ]; echo $?)
  stop_probe
else
  check "windowed: the window appears" 1
fi

finish

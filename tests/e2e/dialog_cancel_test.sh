#!/usr/bin/env bash
# Leaving the setup dialog without OK: Cancel, Escape, the close box and Alt+F4 end the
# real program with exit code 0 before any other window; with no display it ends with
# exit code 1 and says why. Arguments: the dialog probe, the window probe, the program.
set -u
program=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xsession.sh"
. "$here/dialog_helpers.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/dialog-e2e.XXXXXX")
trap 'stop_x; rm -rf "$work"' EXIT
# A data folder, as far as the start goes: a folder without any data file ends the
# program before its dialog. Leaving the dialog reads nothing.
: >"$work/Engine.cfg"

# leave NAME MOVE: starts the program, makes the move on its dialog, expects exit code 0
# and no window of the program's own.
leave() {
  local name=$1 move=$2
  (cd "$work" && exec "$program") >"$work/run.log" 2>&1 &
  local pid=$!
  if ! find_dialog 30; then
    check "$name: the dialog appears" 1
    kill -9 "$pid" 2>/dev/null
    return
  fi
  any_window Engine
  local early=$?
  eval "$move"
  wait_end "$pid" 15
  [ "$EXIT_CODE" = 0 ] && [ "$early" != 0 ] && ! any_window Engine
  check "$name ends the program with exit code 0 and no other window (got $EXIT_CODE)" $?
}

# Without a window manager the dialog takes clicks.
start_x || exit 1
leave "Cancel" click_cancel
screenshot "$work/no-wm.png"

# Keys and the close box need a window manager.
start_wm
leave "Escape" "xdotool key Escape"
leave "the close box" 'wmctrl -i -c "$DLG"'
leave "Alt+F4" "xdotool key alt+F4"
leave "Escape after changing choices" "click_windowed; click_triple_buffering; xdotool key Escape"
stop_x

# No display at all: nothing can be shown.
(cd "$work" && DISPLAY=:65000 WAYLAND_DISPLAY= exec "$program") >"$work/nodisplay.log" 2>&1 &
pid=$!
wait_end "$pid" 20
grep -q "cannot be shown" "$work/nodisplay.log"
said=$?
check "no display: exit code 1 (got $EXIT_CODE) and a message: $(tr '\n' ' ' <"$work/nodisplay.log")" \
  $([ "$EXIT_CODE" = 1 ] && [ "$said" = 0 ]; echo $?)

finish

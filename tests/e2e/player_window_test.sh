#!/usr/bin/env bash
# The player keys, the window and the kept settings on the real program under a
# desktop (Xvfb and openbox), as a new user meets them: the dialog's Windowed chosen;
# Right and Left move the menu's highlight a row and back; Space keeps the scene
# moving; F11 and Alt+Enter cover the screen and go back; a resized window shows the picture
# with black bars; the choices and the volume are kept for the next run, which opens
# the dialog with them; a damaged settings file is ignored with one line. Each key is
# a quick tap (press and release within a frame). Arguments: the program, the demo
# data directory.
set -u
program=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xsession.sh"
. "$here/dialog_helpers.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/scenotron-player.XXXXXX")
trap 'stop_x; rm -rf "$work"' EXIT
cp -r "$data"/. "$work"/
settings="$XDG_CONFIG_HOME/scenotron/settings"

# geometry ID: "W H X Y" of the window's client area on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                           /Width:/{w=$2} /Height:/{h=$2} END { print w, h, x, y }'
}
shot() { import -window "$window" "$work/$1.png"; }
# row N: the crop of menu row N (1..10) in a window showing the 1024 x 768 design at
# scale S (window width / 1024): 352 x 29 design units from (40, 32 + 36 (N - 1)).
row() { awk -v n="$1" -v s="$scale" 'BEGIN { printf "%dx%d+%d+%d", 300*s, 20*s, 60*s, (36 + 36*(n-1))*s }'; }
tap() { xdotool key --window "$window" "$1"; }

start_x --wm || exit 1
open_show "$program" "$work" "$work/run.log" --windowed
pid=$PID
window=$WINDOW
check "the dialog's choices are kept: $(tr '\n' ' ' <"$settings" 2>/dev/null)" \
  $(grep -qx "windowed=1" "$settings" && grep -qx "mode=1024x768x32" "$settings"; echo $?)

# A window smaller than the screen, so that full screen and back can be told apart.
xdotool windowsize --sync "$window" 640 480 >/dev/null 2>&1
sleep 1
read -r width height _ _ <<<"$(geometry "$window")"
scale=$(awk -v w="$width" 'BEGIN { print w / 1024 }')
check "the window can be resized (now ${width}x${height})" $([ "$width" = 640 ] && [ "$height" = 480 ]; echo $?)

sleep 12  # the menu is up from 10 s on
shot start
tap Right
sleep 3
shot right
check "Right moves the highlight from row 1 to row 2" \
  $(brighter "$(mean "$work/right.png" "$(row 2)")" "$(mean "$work/start.png" "$(row 2)")" &&
    brighter "$(mean "$work/start.png" "$(row 1)")" "$(mean "$work/right.png" "$(row 1)")"; echo $?)
tap Left
sleep 3
shot left
check "Left moves it back to row 1" \
  $(brighter "$(mean "$work/left.png" "$(row 1)")" "$(mean "$work/right.png" "$(row 1)")"; echo $?)

tap space
sleep 1
shot paused1
sleep 1
shot paused2
check "Space: the scene goes on moving while the music is paused" \
  $([ "$(compare -metric AE -fuzz 5% "$work/paused1.png" "$work/paused2.png" null: 2>&1 | cut -d' ' -f1)" -gt 500 ] 2>/dev/null; echo $?)
tap space
sleep 0.3
tap minus
sleep 0.3  # two taps within one frame would be one press
tap minus
sleep 1
check "the volume two steps down is kept: $(grep volume "$settings")" $(grep -qx "volume=80" "$settings"; echo $?)

tap F11
sleep 2
read -r fw fh fx fy <<<"$(geometry "$window")"
check "F11 covers the screen (${fw}x${fh}+${fx}+${fy})" $([ "$fw" = 1024 ] && [ "$fh" = 768 ] && [ "$fx" = 0 ] && [ "$fy" = 0 ]; echo $?)
tap F11
sleep 2
read -r bw bh _ _ <<<"$(geometry "$window")"
check "F11 again gives the window back (${bw}x${bh})" $([ "$bw" = 640 ] && [ "$bh" = 480 ]; echo $?)
tap alt+Return
sleep 2
read -r fw fh _ _ <<<"$(geometry "$window")"
check "Alt+Enter covers the screen too (${fw}x${fh})" $([ "$fw" = 1024 ] && [ "$fh" = 768 ]; echo $?)
tap alt+Return
sleep 2
read -r bw bh _ _ <<<"$(geometry "$window")"
check "and gives the window back (${bw}x${bh})" $([ "$bw" = 640 ] && [ "$bh" = 480 ]; echo $?)

xdotool windowsize --sync "$window" 900 400 >/dev/null 2>&1
sleep 2
shot wide
read -r ww wh _ _ <<<"$(geometry "$window")"
# The 4:3 picture at height 400 is 533 wide, centred: bars of 183 pixels each side.
check "a wide window (${ww}x${wh}) shows black bars beside the picture" \
  $(awk -v l="$(mean "$work/wide.png" 170x400+0+0)" -v r="$(mean "$work/wide.png" 170x400+730+0)" \
      -v c="$(mean "$work/wide.png" 500x380+200+10)" 'BEGIN { exit !(l < 0.005 && r < 0.005 && c > 0.05) }'; echo $?)

xdotool key --window "$window" Escape
wait_end "$pid" 15
check "Escape ends the program with exit code 0 (got $EXIT_CODE)" $([ "$EXIT_CODE" = 0 ]; echo $?)
check "no message on standard error: $(tr '\n' ' ' <"$work/run.log")" $([ ! -s "$work/run.log" ]; echo $?)

# The next run opens the dialog with the kept choices: OK untouched gives a window.
(cd "$work" && exec "$program") >"$work/run2.log" 2>&1 &
pid=$!
if find_dialog 30; then
  click_ok
  window=$(wait_window Engine 60)
  read -r sw sh _ _ <<<"$(geometry "$window")"
  check "the next run's dialog has Windowed checked: a ${sw}x${sh} window, not the whole screen" \
    $([ -n "$window" ] && [ "$(xwininfo -id "$window" | awk '/Absolute upper-left Y/{print $4}')" != 0 ]; echo $?)
  check "the volume is kept: $(grep volume "$settings")" $(grep -qx "volume=80" "$settings"; echo $?)
  [ -n "$window" ] && xdotool key --window "$window" Escape
  wait_end "$pid" 30
else
  check "the next run's dialog appears" 1
fi

# A damaged file: one line on standard error, and the dialog as on a first run.
printf 'volume=loud\n' >"$settings"
(cd "$work" && exec "$program") >"$work/run3.log" 2>&1 &
pid=$!
if find_dialog 30; then
  click_cancel
  wait_end "$pid" 20
  check "a damaged settings file is ignored with one line: $(cat "$work/run3.log")" \
    $([ "$(wc -l <"$work/run3.log")" = 1 ] && grep -q "ignoring the damaged $settings" "$work/run3.log"; echo $?)
else
  check "the dialog appears despite a damaged settings file" 1
fi

finish_show "$work"

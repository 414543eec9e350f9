#!/usr/bin/env bash
# The real program's faults on the live host under Xvfb. Arguments: the case, the
# program, a data directory (the demo content set).
#   no_sound     no sound device: the show runs silent and on time
#   no_display   no X display: a clear message and exit code 1
#   close_change the window closed while the tonearm swings to a clicked track: exit 1 at once
#   no_counter   "srnd.rnd" cannot be written: the show runs, one line on standard error
set -u
case_name=$1
program=$2
data=$3
here=$(cd "$(dirname "$0")/../e2e" && pwd)
. "$here/xsession.sh"
. "$here/dialog_helpers.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/scenotron-faults.XXXXXX")
trap 'stop_x; rm -rf "$work"' EXIT
cp -r "$data"/. "$work"/
rm -f "$work/engine.log" "$work/srnd.rnd"

# start_program: the program in the work folder with its output in run.log, the setup
# dialog confirmed (full screen 1024 x 768); sets PID and WINDOW (empty when the show's
# window did not appear). Extra arguments are environment settings for the program.
start_program() {
  (cd "$work" && exec env "$@" "$program") >"$work/run.log" 2>&1 &
  PID=$!
  WINDOW=""
  accept_dialog || return
  WINDOW=$(wait_window Engine 60)
}

# wait_show_running SECONDS: 0 once the screen changes from what it showed when the
# window appeared (the start cover fades in from black at the start of the show).
wait_show_running() {
  local deadline=$((SECONDS + $1))
  screenshot "$work/first.png"
  while [ $SECONDS -lt $deadline ]; do
    sleep 0.5
    screenshot "$work/now.png"
    differs "$work/first.png" "$work/now.png" && return 0
  done
  return 1
}

# escape_ends_show: Escape, then the 250-tick fade-out (4.17 s) and exit code 0.
escape_ends_show() {
  focus_window "$WINDOW"
  local start=$SECONDS
  # Held until the end: the program looks at the key after each frame, and a slow
  # frame (a sanitizer build) would take in a short press and its release together.
  xdotool keydown Escape
  wait_end "$PID" 40
  xdotool keyup Escape
  local elapsed=$((SECONDS - start))
  check "Escape ends the show with exit code 0 (got $EXIT_CODE)" $([ "$EXIT_CODE" = 0 ]; echo $?)
  check "after the fade-out of about 4 seconds (took ${elapsed}s)" $([ "$elapsed" -ge 3 ] && [ "$elapsed" -le 20 ]; echo $?)
}

case $case_name in
  no_display)
    start=$SECONDS
    (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$program") >"$work/run.log" 2>&1 &
    PID=$!
    wait_end "$PID" 30
    check "without a display the program ends with exit code 1 (got $EXIT_CODE)" $([ "$EXIT_CODE" = 1 ]; echo $?)
    check "at once (took $((SECONDS - start))s)" $([ $((SECONDS - start)) -le 10 ]; echo $?)
    check "saying that the display cannot be opened" $(grep -q "scenotron: .*cannot open the display" "$work/run.log"; echo $?)
    ;;
  no_sound)
    start_x || exit 1
    start_program SDL_AUDIODRIVER=no-such-driver
    check "the window appears without a sound device" $([ -n "$WINDOW" ]; echo $?)
    if [ -n "$WINDOW" ]; then
      wait_show_running 60
      check "the show runs: the start cover fades in" $?
      sleep 2
      escape_ends_show
      check "the missing sound is reported in one line" $([ "$(grep -c "sound\|ALSA" "$work/run.log")" = 1 ] && grep -q "scenotron: no sound device .*the disk plays silent" "$work/run.log"; echo $?)
    fi
    ;;
  close_change)
    start_x --wm || exit 1
    start_program
    check "the window appears" $([ -n "$WINDOW" ]; echo $?)
    if [ -n "$WINDOW" ]; then
      # The menu takes clicks from tick 600 (10 s into the show); its fourth row is at
      # 40..392 x 140..169. The sweep to it lasts 1.5 s.
      wait_show_running 60
      check "the show runs" $?
      sleep 11
      xdotool mousemove --sync 216 154 click 1
      sleep 0.3
      start=$SECONDS
      wmctrl -i -c "$WINDOW"
      wait_end "$PID" 10
      check "closing the window during the track change ends with exit code 1 (got $EXIT_CODE)" $([ "$EXIT_CODE" = 1 ]; echo $?)
      check "at once (took $((SECONDS - start))s)" $([ $((SECONDS - start)) -le 3 ]; echo $?)
    fi
    ;;
  no_counter)
    # A folder where the counter should be: it cannot be read or written, even as root.
    mkdir "$work/srnd.rnd"
    start_x || exit 1
    start_program
    check "the window appears" $([ -n "$WINDOW" ]; echo $?)
    if [ -n "$WINDOW" ]; then
      wait_show_running 60
      check "the show runs" $?
      escape_ends_show
      lines=$(grep -c "run counter" "$work/run.log")
      check "the user is told once that the counter cannot be written (got $lines lines)" $([ "$lines" = 1 ]; echo $?)
    fi
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] || { echo "--- the program's output:"; cat "$work/run.log"; }
finish

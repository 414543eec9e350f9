#!/usr/bin/env bash
# The real program under a desktop, as a user starts it: a window titled "Engine"
# appears; Escape ends it after the fade-out with exit code 0; closing the window ends
# it at once with exit code 1. The first run starts from / with --data DIR. Arguments:
# the program, a data directory.
set -u
program=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xsession.sh"
. "$here/dialog_helpers.sh"

# start_program LOG [ARG...]: the program in the work folder (or where ARG... say), its
# setup dialog confirmed with OK (full screen); sets PID and WINDOW (empty when the
# show's window did not appear).
start_program() {
  local log=$1; shift
  if [ $# -gt 0 ]; then
    launch / "$work/$log" "$program" "$@"
  else
    launch "$work" "$work/$log" "$program"
  fi
  WINDOW=""
  accept_dialog || return
  WINDOW=$(wait_window Engine 60)
}

work=$(mktemp -d "${TMPDIR:-/tmp}/scenotron-e2e.XXXXXX")
trap 'stop_x; rm -rf "$work"' EXIT
cp -r "$data"/. "$work"/

start_x || exit 1

# Without a window manager first: the keys reach the window under the pointer.
# Escape: the fade-out lasts 250 ticks (4.17 s), then exit code 0. Started from / on
# the data in the work folder, where it writes its run counter.
start_program run1.log --data "$work"
pid=$PID
window=$WINDOW
check "after the dialog a window titled Engine appears" $([ -n "$window" ]; echo $?)
if [ -n "$window" ]; then
  sleep 2
  screenshot "$work/window.png"
  focus_window "$window"
  start=$SECONDS
  xdotool keydown Escape sleep 1 keyup Escape  # held longer than a frame, even a slow one
  wait_end "$pid" 30; code=$EXIT_CODE
  elapsed=$((SECONDS - start))
  check "Escape ends the program with exit code 0 (got $code)" $([ "$code" = 0 ]; echo $?)
  [ "$code" = 0 ] || cat "$work/run1.log"
  check "the fade-out takes its 4 seconds before the end (took ${elapsed}s)" $([ "$elapsed" -ge 3 ] && [ "$elapsed" -le 15 ]; echo $?)
  check "--data DIR: the run counter is written in DIR ($(od -An -tx1 "$work/srnd.rnd" 2>/dev/null))" \
    $([ "$(od -An -tx1 "$work/srnd.rnd" 2>/dev/null | tr -d ' ')" = 01000000 ]; echo $?)
else
  cat "$work/run1.log"
  kill -9 "$pid" 2>/dev/null
fi

# Alt+F4 on the window, with no window manager to take it: the program closes itself.
start_program run2.log
pid=$PID
window=$WINDOW
if [ -n "$window" ]; then
  sleep 1
  focus_window "$window"
  xdotool keydown alt+F4 sleep 0.3 keyup alt+F4
  wait_end "$pid" 10; code=$EXIT_CODE
  check "Alt+F4 ends the program with exit code 1 (got $code)" $([ "$code" = 1 ]; echo $?)
else
  check "the second run's window appears" 1
  kill -9 "$pid" 2>/dev/null
fi

# Closing the window through a window manager: exit code 1 at once.
start_wm
start_program run3.log
pid=$PID
window=$WINDOW
if [ -n "$window" ]; then
  sleep 1
  wmctrl -i -c "$window"
  wait_end "$pid" 10; code=$EXIT_CODE
  check "closing the window ends the program with exit code 1 (got $code)" $([ "$code" = 1 ]; echo $?)
else
  check "the third run's window appears" 1
  kill -9 "$pid" 2>/dev/null
fi

finish

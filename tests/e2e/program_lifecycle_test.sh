#!/usr/bin/env bash
# The real program under a desktop, as a user starts it: a window titled "Engine"
# appears; Escape ends it after the fade-out with exit code 0; closing the window ends
# it at once with exit code 1. Arguments: the program, a data directory.
set -u
program=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xsession.sh"

failures=0
passes=0
check() {  # name, condition result (0 = pass)
  if [ "$2" -eq 0 ]; then passes=$((passes + 1)); echo "PASS: $1"; else failures=$((failures + 1)); echo "FAIL: $1"; fi
}

work=$(mktemp -d)
trap 'stop_x; rm -rf "$work"' EXIT
cp -r "$data"/. "$work"/
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

start_x || exit 1

# Without a window manager first: the keys reach the window under the pointer.
# Escape: the fade-out lasts 250 ticks (4.17 s), then exit code 0.
(cd "$work" && exec "$program") >"$work/run1.log" 2>&1 &
pid=$!
window=$(wait_window Engine 60)
check "a window titled Engine appears" $([ -n "$window" ]; echo $?)
if [ -n "$window" ]; then
  sleep 2
  screenshot "$work/window.png"
  focus_window "$window"
  start=$SECONDS
  xdotool key Escape
  wait_exit "$pid" 30; code=$EXIT_CODE
  elapsed=$((SECONDS - start))
  check "Escape ends the program with exit code 0 (got $code)" $([ "$code" = 0 ]; echo $?)
  [ "$code" = 0 ] || cat "$work/run1.log"
  check "the fade-out takes its 4 seconds before the end (took ${elapsed}s)" $([ "$elapsed" -ge 3 ] && [ "$elapsed" -le 15 ]; echo $?)
else
  cat "$work/run1.log"
  kill -9 "$pid" 2>/dev/null
fi

# Alt+F4 on the window, with no window manager to take it: the program closes itself.
(cd "$work" && exec "$program") >"$work/run2.log" 2>&1 &
pid=$!
window=$(wait_window Engine 60)
if [ -n "$window" ]; then
  sleep 1
  focus_window "$window"
  xdotool key alt+F4
  wait_exit "$pid" 10; code=$EXIT_CODE
  check "Alt+F4 ends the program with exit code 1 (got $code)" $([ "$code" = 1 ]; echo $?)
else
  check "the second run's window appears" 1
  kill -9 "$pid" 2>/dev/null
fi

# Closing the window through a window manager: exit code 1 at once.
start_wm
(cd "$work" && exec "$program") >"$work/run3.log" 2>&1 &
pid=$!
window=$(wait_window Engine 60)
if [ -n "$window" ]; then
  sleep 1
  wmctrl -i -c "$window"
  wait_exit "$pid" 10; code=$EXIT_CODE
  check "closing the window ends the program with exit code 1 (got $code)" $([ "$code" = 1 ]; echo $?)
else
  check "the third run's window appears" 1
  kill -9 "$pid" 2>/dev/null
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

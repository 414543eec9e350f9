# Helpers for the setup dialog's end-to-end tests. Source after xsession.sh.
# The dialog's controls are found as a user finds them: by where they stand in the
# dialog's client area, whose size gives the dialog units (214 × 129 of them).

failures=0
passes=0
check() {  # name, condition result (0 = pass)
  if [ "$2" -eq 0 ]; then passes=$((passes + 1)); echo "PASS: $1"; else failures=$((failures + 1)); echo "FAIL: $1"; fi
}
finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}

# GTK under the sanitizers: the toolkit keeps its caches until exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The dialog's caption, a pattern for wait_window.
DIALOG_NAME='Engine setup.*'

# find_dialog SECONDS: sets DLG (window id), DX, DY (client origin on the screen) and
# the base units BX, BY (pixels per 4 horizontal and 8 vertical dialog units).
find_dialog() {
  DLG=$(wait_window "$DIALOG_NAME" "$1") || return 1
  sleep 0.5
  local info
  info=$(xwininfo -id "$DLG")
  DX=$(echo "$info" | awk '/Absolute upper-left X/{print $4}')
  DY=$(echo "$info" | awk '/Absolute upper-left Y/{print $4}')
  local width height
  width=$(echo "$info" | awk '/Width:/{print $2}')
  height=$(echo "$info" | awk '/Height:/{print $2}')
  BX=$(((width * 4 + 107) / 214))
  BY=$(((height * 8 + 64) / 129))
}

# click_dlu X Y: a left click at dialog units (X, Y) of the client area.
click_dlu() {
  xdotool mousemove --sync $((DX + $1 * BX / 4)) $((DY + $2 * BY / 8)) click 1
  sleep 0.3
}

# The controls, by their boxes (x, y, width, height in dialog units).
click_ok() { click_dlu 27 110; }                 # 5, 103, 45 × 14
click_cancel() { click_dlu 77 110; }             # 59, 103, 36 × 14
click_windowed() { click_dlu 24 70; }            # 18, 65, 65 × 10
click_triple_buffering() { click_dlu 22 85; }    # 17, 81, 66 × 8
open_device_list() { click_dlu 93 49; }          # the arrow at the right end of 9, 43, 89 wide

# any_window NAME: 0 when a visible window with exactly that name exists.
any_window() { [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; }

# wait_end PID SECONDS: waits in this shell (no watchdog subshell, which would inherit
# the caller's EXIT trap) for the background child PID to end; sets EXIT_CODE to its
# exit code, or to "timeout" (and kills it) when it outlives SECONDS.
wait_end() {
  local pid=$1 deadline=$((SECONDS + $2))
  while kill -0 "$pid" 2>/dev/null; do
    if [ $SECONDS -ge $deadline ]; then
      kill -9 "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      EXIT_CODE=timeout
      return
    fi
    sleep 0.1
  done
  EXIT_CODE=0
  wait "$pid" || EXIT_CODE=$?
}

# accept_dialog [--windowed]: for tests of what comes after the dialog: waits for it,
# ticks "Windowed" when asked, and presses OK.
accept_dialog() {
  find_dialog 30 || return 1
  [ "${1:-}" = --windowed ] && click_windowed
  click_ok
}

# snap_dlu FILE X Y W H: a picture of the screen under dialog units (X, Y, W × H).
snap_dlu() {
  import -window root -crop "$(($4 * BX / 4))x$(($5 * BY / 8))+$((DX + $2 * BX / 4))+$((DY + $3 * BY / 8))" +repage "$1"
}

# differs A B: 0 when the two pictures differ in some pixel.
differs() {
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1)
  [ "${count%% *}" != 0 ]
}

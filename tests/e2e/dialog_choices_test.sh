#!/usr/bin/env bash
# The setup dialog as a user meets it, under a desktop (Xvfb and openbox): what OK
# gives untouched and after each choice, and Enter for OK. The dialog probe runs the
# program's dialog and prints the settings it gave. Arguments: the dialog probe, the
# window probe, the program.
set -u
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xsession.sh"
. "$here/dialog_helpers.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/dialog-e2e.XXXXXX")
trap 'stop_x; rm -rf "$work"' EXIT
start_x --wm || exit 1

# run_probe NAME EXPECTED MOVES...: starts the probe, makes the moves (shell commands)
# and expects its output to contain EXPECTED.
run_probe() {
  local name=$1 expected=$2
  shift 2
  (cd "$work" && exec "$probe") >"$work/probe.log" 2>&1 &
  local pid=$!
  if ! find_dialog 30; then
    check "$name: the dialog appears" 1
    kill -9 "$pid" 2>/dev/null
    return
  fi
  local move
  for move in "$@"; do eval "$move"; done
  wait_end "$pid" 20
  local said
  said=$(tr '\n' ' ' <"$work/probe.log")
  [ "$EXIT_CODE" = 0 ] && grep -q -- "$expected" "$work/probe.log"
  check "$name (exit $EXIT_CODE): $said" $?
}

# Xvfb's one display mode is 1024 × 768 in 32 bits at 60 Hz; the layer's hardware
# device has transform and lighting, so "T&L Hal Device" is the default entry.
run_probe "OK untouched: first mode, two back buffers, full screen, hardware vertex processing" \
  "width 1024 height 768 format 22 backBuffers 2 windowed 0 hardwareVertexProcessing 1" click_ok
run_probe "Enter presses OK" "backBuffers 2 windowed 0 hardwareVertexProcessing 1" \
  "xdotool key Return"
# The device field (9, 43, 89 wide) shows another entry once "Hal Device" is chosen.
device_field="9 44 75 10"
run_probe "Hal Device keeps hardware vertex processing" "hardwareVertexProcessing 1" \
  "snap_dlu $work/tl.png $device_field" open_device_list "sleep 0.5" "xdotool key Up" "sleep 0.3" \
  "xdotool key Return" "sleep 0.5" "snap_dlu $work/hal.png $device_field" \
  'differs $work/tl.png $work/hal.png; check "the device field changed to Hal Device" $?' click_ok
run_probe "Windowed and Triple Buffering toggled: windowed, one back buffer" \
  "width 1024 height 768 format 22 backBuffers 1 windowed 1" click_windowed click_triple_buffering click_ok
run_probe "Windowed toggled twice: full screen again" "backBuffers 2 windowed 0" click_windowed click_windowed click_ok

finish

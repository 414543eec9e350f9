#!/usr/bin/env bash
# The real program on a fresh copy of the demo content, as a new user runs it: the
# setup dialog confirmed with Enter, the show seen after 12 seconds (scene, menu,
# logo), a click on a row changes the track, a resting mouse opens the info window,
# Escape ends the program after the end cover's 250 ticks (4.17 s) with exit code 0,
# and the run counter has gone up by one. Arguments: the program, the demo data
# directory, and "slow" for a sanitizer build, whose loading takes far longer than 12
# seconds.
set -u
program=$1
data=$2
pace=${3:-normal}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xsession.sh"
. "$here/dialog_helpers.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/scenotron-show.XXXXXX")
trap 'stop_x; rm -rf "$work"' EXIT
cp -r "$data"/. "$work"/
printf '\051\000\000\000' >"$work/srnd.rnd"  # the counter at 41

logo=380x100+580+30

start_x --wm || exit 1
open_show "$program" "$work" "$work/run.log"  # Enter confirms the dialog
pid=$PID

shot_with_menu "$work/show.png" "$pace" "$logo"
check "after 12 s ($pace build) the scene is shown (mean $(mean "$work/show.png" 1024x768+0+0))" \
  $(brighter "$(mean "$work/show.png" 600x300+400+400)" 0.02; echo $?)
check "the menu is shown at the top left" $(brighter "$(mean "$work/show.png" "$MENU_AREA")" 0.05; echo $?)
check "the logo is shown at the top right" $(brighter "$(mean "$work/show.png" "$logo")" 0.05; echo $?)

# Row 4 of the menu: the highlight moves there once the tonearm has swung over.
row4=320x20+60+145
before=$(mean "$work/show.png" "$row4")
# A click as a person makes it, longer than a frame (a quick tap is taken too: the
# player keys' end-to-end test taps its keys).
xdotool mousemove --sync 200 155 mousedown 1 sleep 0.5 mouseup 1
sleep 3
screenshot "$work/picked.png"
after=$(mean "$work/picked.png" "$row4")
check "a click on row 4 moves the highlight there ($before -> $after)" $(brighter "$after" "$before"; echo $?)

# The mouse rests: after 301 frames the info window slides in at the bottom right.
window_area=400x400+536+326
xdotool mousemove --sync 990 740
sleep 1
screenshot "$work/resting-start.png"
opened=1
for _ in $(seq 1 40); do
  sleep 1
  screenshot "$work/resting.png"
  if [ "$(compare -metric AE -fuzz 10% -crop "$window_area" "$work/resting-start.png" "$work/resting.png" null: 2>&1 | cut -d' ' -f1)" -gt 40000 ] 2>/dev/null; then
    opened=0
    break
  fi
done
check "a resting mouse opens the info window" $opened

start=$(date +%s.%N)
xdotool keydown Escape sleep 1 keyup Escape
wait_end "$pid" 15
elapsed=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
check "Escape ends the program with exit code 0 (got $EXIT_CODE)" $([ "$EXIT_CODE" = 0 ]; echo $?)
# At least the end cover's hold and fade; the upper bound leaves room for a loaded machine.
check "after the end cover's fade, within 4 to 8 seconds (took ${elapsed}s)" $(awk -v t="$elapsed" 'BEGIN { exit !(t >= 4.0 && t <= 8.0) }'; echo $?)
counter=$(od -An -tu4 "$work/srnd.rnd" | tr -d ' ')
check "the run counter went from 41 to 42 (got $counter)" $([ "$counter" = 42 ]; echo $?)
finish_show "$work"

#!/usr/bin/env bash
# A disk of one's own, made and run as a new user would: two modules packed with
# scenotron-pack, the program started in the packed directory, the setup dialog
# confirmed with Enter. The menu shows the two titles (the screen holds at least the
# light of the packed menu's rows, and not the demo's), a click on the second row
# moves the highlight there, a click on the empty third row moves nothing, and Escape
# ends the program with exit code 0. Arguments: the program, scenotron-pack, the
# module writer, the demo data directory, and "slow" for a sanitizer build.
set -u
program=$1
pack=$2
modules=$3
demo=$4
pace=${5:-normal}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xsession.sh"
. "$here/dialog_helpers.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/scenotron-packed.XXXXXX")
trap 'stop_x; rm -rf "$work"' EXIT
"$modules" "$work" || exit 1
(cd "$work" && "$pack" harbour.xm amber.mod --title "Two Tunes" --out disk) >"$work/pack.log" 2>&1
check "scenotron-pack makes the disk ($(tr '\n' '|' <"$work/pack.log"))" $([ -f "$work/disk/muza/playlist.txt" ]; echo $?)

# missing SCREEN MENU ROW: how much of the menu picture's light in row ROW (0..9) the
# screen lacks (mean of menu − screen where positive, 0..1). The menu is added onto
# the scene at (−55, −55), so the screen holds at least the menu's light wherever
# the menu picture is the one shown (both are softened a little first, for the
# texture filter and the JPEG). The stored menu is upside down.
missing() {
  local top=$((87 + 36 * $3))
  convert \( "$1" -crop 352x29+40+$((top - 55)) +repage -blur 0x1 \) \
    \( "$2" -flip -crop 352x29+95+$top +repage -blur 0x1 \) \
    -compose minus_dst -composite -colorspace Gray -format '%[fx:mean]' info:
}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
# A slow build draws few frames a second: it is given longer to answer a click.
settle=3
[ "$pace" = slow ] && settle=10

start_x --wm || exit 1
open_show "$program" "$work/disk" "$work/run.log"
pid=$PID
# The pointer away from the menu, so the cursor does not cover it.
xdotool mousemove --sync 900 600

shot_with_menu "$work/show.png" "$pace"
menu="$work/disk/!textures/Menu.jpg"
for row in 0 1; do
  own=$(missing "$work/show.png" "$menu" $row)
  demo_row=$(missing "$work/show.png" "$demo/!textures/Menu.jpg" $row)
  check "row $((row + 1)) shows the packed title (lacking $own of its light; of the demo's title $demo_row)" \
    $(below "$own" 0.01 && below "$own" "$(awk -v d="$demo_row" 'BEGIN { print d / 3 }')"; echo $?)
done

# The highlight bar on row 2 once the row is clicked; row 3 has no track.
row2=320x20+60+73
row3=320x20+60+109
before=$(mean "$work/show.png" "$row2")
xdotool mousemove --sync 200 82 mousedown 1 sleep 0.5 mouseup 1
xdotool mousemove --sync 900 600
for _ in $(seq 1 "$settle"); do
  sleep 1
  screenshot "$work/picked.png"
  after=$(mean "$work/picked.png" "$row2")
  brighter "$after" "$before" && break
done
check "a click on row 2 moves the highlight there ($before -> $after)" $(brighter "$after" "$before"; echo $?)
xdotool mousemove --sync 200 118 mousedown 1 sleep 0.5 mouseup 1
xdotool mousemove --sync 900 600
sleep "$settle"
screenshot "$work/empty-click.png"
check "a click on the empty row 3 leaves the highlight on row 2" \
  $(brighter "$(mean "$work/empty-click.png" "$row2")" "$(mean "$work/empty-click.png" "$row3")"; echo $?)

xdotool keydown Escape sleep 1 keyup Escape
wait_end "$pid" $((settle * 5))
check "Escape ends the program with exit code 0 (got $EXIT_CODE)" $([ "$EXIT_CODE" = 0 ]; echo $?)
finish_show "$work"

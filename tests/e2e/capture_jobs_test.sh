#!/usr/bin/env bash
# The capture tool's --jobs: the show's frames drawn by several processes at once give
# the pictures, the sound and the run counter that one process gives, and a video of
# every frame; a process that fails stops the run, which says why and leaves nothing
# half made. No display is needed.
# Arguments: the demo data folder and the scenotron-capture program.
set -u
data=$1
capture=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/dialog_helpers.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scenotron-jobs.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export -n DISPLAY WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

# The menu comes up at about tick 610: a click on its second row, then a key.
cat >"$tmp/script.txt" <<'SCRIPT'
640 move 50 30
700 press 50 30
702 release 50 30
760 keydown v
762 keyup v
SCRIPT

# capture NAME JOBS ARG...: into $tmp/NAME, on a fresh copy of the data there (the show
# counts its runs in its data); sets CODE and ERR.
capture() {
  local name=$1 jobs=$2
  shift 2
  mkdir -p "$tmp/$name" && cp -r "$data" "$tmp/$name/data"
  (cd "$tmp/$name" && exec "$capture" --data data --size 160x120 --script "$tmp/script.txt" --jobs "$jobs" "$@") \
    >"$tmp/$name/out" 2>"$tmp/$name/err"
  CODE=$?
  ERR=$(cat "$tmp/$name/err")
}
same() { cmp -s "$tmp/$1" "$tmp/$2"; }
nothing_left() { [ -z "$(find "$tmp/$1" -name '.scenotron-capture-*')" ]; }

ticks=0,100,300,702,1000,1250
capture ticks1 1 --ticks $ticks --out pictures
capture ticks4 4 --ticks $ticks --out pictures
check "--jobs 4 writes the tick pictures of one process (exit $CODE, err: $ERR)" \
  $([ "$CODE" = 0 ] && [ "$(ls "$tmp/ticks4/pictures" | wc -l)" = 6 ] &&
    diff -r "$tmp/ticks1/pictures" "$tmp/ticks4/pictures" >/dev/null && same ticks1/data/srnd.rnd ticks4/data/srnd.rnd; echo $?)

if command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null; then
  capture frames1 1 --frames 150 --out pictures --wav sound.wav --video video.mp4
  capture frames3 3 --frames 150 --out pictures --wav sound.wav --video video.mp4
  check "--jobs 3 writes the frames, sound and run counter of one process (exit $CODE, err: $ERR)" \
    $([ "$CODE" = 0 ] && [ "$(ls "$tmp/frames3/pictures" | wc -l)" = 150 ] &&
      diff -r "$tmp/frames1/pictures" "$tmp/frames3/pictures" >/dev/null && same frames1/sound.wav frames3/sound.wav &&
      same frames1/data/srnd.rnd frames3/data/srnd.rnd; echo $?)
  check "a tick picture, drawn after frames run without drawing, is the frame a run drawing every frame writes" \
    $(same frames1/pictures/frame-000100.png ticks1/pictures/tick-100.png; echo $?)
  video="$tmp/frames3/video.mp4"
  frames=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$video" 2>/dev/null)
  streams=$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 "$video" 2>/dev/null | sort | tr '\n' ' ')
  check "--jobs 3 joins the parts into one video of every frame with sound (frames $frames, streams $streams)" \
    $([ "$frames" = 150 ] && [ "$streams" = "audio video " ] && nothing_left frames3; echo $?)

  # Escape ends the program at frame 351, within the first of three shares of 3000
  # frames: the later ones draw nothing, and the video still holds every frame.
  printf '100 keydown escape\n102 keyup escape\n' >"$tmp/escape.txt"
  capture ended 3 --frames 3000 --script "$tmp/escape.txt" --video video.mp4
  frames=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 \
    "$tmp/ended/video.mp4" 2>/dev/null)
  check "shares past the program's end add nothing to the video (frames $frames, exit $CODE, err: $ERR)" \
    $([ "$CODE" = 0 ] && [ "$frames" = 351 ] && nothing_left ended; echo $?)

  # Frame 100 cannot be written: the share drawing it fails, and so does the run.
  mkdir -p "$tmp/broken/pictures/frame-000100.png"
  capture broken 3 --frames 150 --out pictures --video video.mp4
  check "a failing process ends the run with its reason (exit $CODE, err: $ERR)" \
    $([ "$CODE" = 1 ] && [[ $ERR == *"a picture could not be written"* ]] && [ ! -e "$tmp/broken/video.mp4" ] &&
      nothing_left broken; echo $?)

  # Stopped from outside, the run stops its processes and cleans up after itself.
  mkdir -p "$tmp/stopped" && cp -r "$data" "$tmp/stopped/data"
  (cd "$tmp/stopped" && exec "$capture" --data data --size 160x120 --frames 99991 --video video.mp4 --jobs 3) \
    >"$tmp/stopped/out" 2>"$tmp/stopped/err" &
  pid=$!
  sleep 3
  kill -TERM $pid
  wait $pid
  CODE=$?
  ERR=$(cat "$tmp/stopped/err")
  for _ in $(seq 50); do pgrep -f -- '--frames 99991' >/dev/null || break; sleep 0.1; done
  check "a run stopped by a signal stops its processes and leaves nothing half made (exit $CODE, err: $ERR)" \
    $([ "$CODE" = 1 ] && [[ $ERR == *"stopped by a signal"* ]] && ! pgrep -f -- '--frames 99991' >/dev/null &&
      [ ! -e "$tmp/stopped/video.mp4" ] && nothing_left stopped; echo $?)
else
  echo "SKIP: the capture's video needs ffmpeg and ffprobe (scripts/install-deps.sh installs ffmpeg)"
fi

finish

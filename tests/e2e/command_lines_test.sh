#!/usr/bin/env bash
# Every program's command line as a user first tries it: --help (the usage on standard
# output, exit 0), --version (the name and the project's version, exit 0) and a wrong
# argument (what is wrong and the usage on standard error, exit 2); then the disk's
# --data DIR and its start in a folder without data files, and the capture tool's
# video without pictures. No display is needed: nothing here may reach the setup
# dialog, and one case checks that a data folder does.
# Arguments: the project's version, the demo data folder, then NAME=PATH for each
# program (scenotron, the launcher as scenotron-launcher, scene-dump, scenotron-capture,
# scenotron-pack).
set -u
version=$1
data=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/dialog_helpers.sh"

declare -A path
for pair in "$@"; do path[${pair%%=*}]=${pair#*=}; done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scenotron-cli.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export -n DISPLAY WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

# run PROGRAM [ARG...]: in $tmp/cwd; sets CODE, OUT (standard output), ERR (standard error).
mkdir -p "$tmp/cwd"
run() {
  local program=$1; shift
  (cd "$tmp/cwd" && exec "${path[$program]}" "$@") >"$tmp/out" 2>"$tmp/err"
  CODE=$?
  OUT=$(cat "$tmp/out")
  ERR=$(cat "$tmp/err")
}
said() { printf '(exit %s; out: %s; err: %s)' "$CODE" "$(head -c 300 <<<"$OUT")" "$(head -c 300 <<<"$ERR")"; }

# The conventions, for every program. The usage's first line names the program as
# it is called; --help wins wherever it stands.
for entry in scenotron:scenotron scenotron-launcher:scenotron scene-dump:scene-dump \
             scenotron-capture:scenotron-capture scenotron-pack:scenotron-pack; do
  program=${entry%%:*} name=${entry#*:}
  run "$program" --help
  check "$program --help: the usage on standard output, exit 0 $(said)" \
    $([ "$CODE" = 0 ] && [[ $OUT == "usage: $name "* ]] && [ -z "$ERR" ]; echo $?)
  run "$program" --data "$tmp/no such folder" --help
  check "$program --help after other arguments still answers $(said)" \
    $([ "$CODE" = 0 ] && [[ $OUT == "usage: $name "* ]]; echo $?)
  run "$program" --version
  check "$program --version: '$name $version', exit 0 $(said)" \
    $([ "$CODE" = 0 ] && [ "$OUT" = "$name $version" ] && [ -z "$ERR" ]; echo $?)
  run "$program" --no-such-option
  check "$program with a wrong argument: the argument and the usage on standard error, exit 2 $(said)" \
    $([ "$CODE" = 2 ] && [ -z "$OUT" ] && [[ $ERR == *--no-such-option* ]] && [[ $ERR == *"usage: $name "* ]]; echo $?)
done

# Wrong command lines of each program: exit 2 with the usage, nothing started.
while IFS='|' read -r program arguments; do
  # shellcheck disable=SC2086  # the table's arguments are single words
  run "$program" $arguments
  check "$program $arguments is refused with exit 2 and the usage $(said)" \
    $([ "$CODE" = 2 ] && [ -z "$OUT" ] && [[ $ERR == *usage:* ]]; echo $?)
done <<'TABLE'
scenotron|--data
scenotron|--data . extra
scenotron|--data /no/such/folder
scenotron|./folder
scenotron-launcher|--data
scenotron-launcher|one two
scene-dump|
scene-dump|a.3ds b.3ds
scene-dump|a.3ds --at
scenotron-capture|--frames 10
scenotron-capture|--ticks 1 --video v.mp4
scenotron-pack|
scenotron-pack|a.xm
scenotron-pack|--check
scenotron-pack|--check . a.xm
TABLE

# No data files at all: the folder looked in is named, with the way to the demo data,
# exit 1 before the setup dialog, and nothing is written there.
mkdir -p "$tmp/empty" "$tmp/cwd/relative"
run scenotron --data "$tmp/empty"
check "--data on an empty folder names it and the demo data, exit 1 $(said)" \
  $([ "$CODE" = 1 ] && [[ $ERR == *"$tmp/empty"* ]] && [[ $ERR == *scripts/run.sh* ]] &&
    [[ $ERR != *"cannot be shown"* ]] && [ -z "$(ls -A "$tmp/empty")" ]; echo $?)
run scenotron --data relative
check "a relative --data is taken from the working directory $(said)" \
  $([ "$CODE" = 1 ] && [[ $ERR == *"$tmp/cwd/relative"* ]]; echo $?)
run scenotron
check "started in a folder without data files, it names that folder, exit 1 $(said)" \
  $([ "$CODE" = 1 ] && [[ $ERR == *"$tmp/cwd"* ]] && [[ $ERR == *scripts/run.sh* ]]; echo $?)

# Some data, named in another case: the disk goes on to its setup dialog, which has no
# display here and says so.
for entry in "MUZA/01.XM" "!Models/Scene.3ds" "engine.cfg"; do
  rm -rf "$tmp/some" && mkdir -p "$tmp/some/$(dirname "$entry")" && : >"$tmp/some/$entry"
  run scenotron --data "$tmp/some"
  check "a folder holding only $entry goes on to the setup dialog $(said)" \
    $([ "$CODE" = 1 ] && [[ $ERR == *"cannot be shown"* ]] && [[ $ERR != *"no data files"* ]]; echo $?)
done
rm -rf "$tmp/some" && mkdir -p "$tmp/some/muza/empty-folder"
run scenotron --data "$tmp/some"
check "an empty muza folder is no data $(said)" $([ "$CODE" = 1 ] && [[ $ERR == *"no data files"* ]]; echo $?)

# The capture tool: a video alone is written without any picture; --out adds them.
if command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null; then
  cp -r "$data" "$tmp/data"  # the show writes its run counter and log into its data
  data=$tmp/data
  run scenotron-capture --data "$data" --size 160x120 --frames 12 --video "$tmp/cwd/alone.mp4"
  frames=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$tmp/cwd/alone.mp4" 2>/dev/null)
  streams=$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 "$tmp/cwd/alone.mp4" 2>/dev/null | sort | tr '\n' ' ')
  check "--video without --out writes the video of 12 frames with sound (frames $frames, streams $streams) $(said)" \
    $([ "$CODE" = 0 ] && [ "$frames" = 12 ] && [ "$streams" = "audio video " ]; echo $?)
  check "--video without --out writes nothing else (in the working directory: $(ls -A "$tmp/cwd" | tr '\n' ' '))" \
    $([ "$(ls -A "$tmp/cwd" | sort | tr '\n' ' ')" = "alone.mp4 relative " ] &&
      [ -z "$(find "$data" -name '*.png' -o -name '*.mp4' -o -name '*.wav')" ]; echo $?)
  run scenotron-capture --data "$data" --size 160x120 --frames 3 --out frames --video "$tmp/cwd/with.mp4"
  check "--video with --out writes the video and every frame $(said)" \
    $([ "$CODE" = 0 ] && [ -s "$tmp/cwd/with.mp4" ] &&
      [ "$(ls "$tmp/cwd/frames" | tr '\n' ' ')" = "frame-000000.png frame-000001.png frame-000002.png " ]; echo $?)
else
  echo "SKIP: the capture's video needs ffmpeg and ffprobe (scripts/install-deps.sh installs ffmpeg)"
fi

finish

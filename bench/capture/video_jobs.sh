#!/usr/bin/env bash
# The capture tool's --video with several processes against one, over the same frames:
#   bench/capture/video_jobs.sh [--frames N] [--runs R] [--size WxH] JOBS...
# Each run is a fresh copy of the demo data, runs of the JOBS values interleaved so
# that the machine's load falls on all alike; prints each run's wall time and frames
# per second, then per JOBS value the median and its ratio to the first value's.
# 169200 frames is the whole disk (ten tracks, 2820 s of show at 60 frames a second).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
capture=$root/build/tools/capture/scenotron-capture
data=$root/build/data
frames=3600
runs=3
size=1024x768
jobs=()
while [ $# -gt 0 ]; do
  case $1 in
    --frames) frames=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    *) jobs+=("$1"); shift ;;
  esac
done
[ ${#jobs[@]} -gt 0 ] || jobs=(1 4)
[ -x "$capture" ] && [ -d "$data" ] || { echo "build the desktop tree in build first" >&2; exit 2; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/scenotron-video-jobs.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

calc() { awk "BEGIN { print $1 }"; }
declare -A times
for ((run = 1; run <= runs; run++)); do
  for j in "${jobs[@]}"; do
    rm -rf "$tmp/data" "$tmp/video.mp4" && cp -r "$data" "$tmp/data"
    load=$(cut -d' ' -f1 /proc/loadavg)
    start=$(date +%s.%N)
    "$capture" --data "$tmp/data" --size "$size" --frames "$frames" --video "$tmp/video.mp4" --jobs "$j" >/dev/null
    seconds=$(calc "$(date +%s.%N) - $start")
    times[$j]="${times[$j]:-} $seconds"
    printf 'run %d  jobs %2d  %8.1f s  %6.1f frames/s  (load %s)\n' "$run" "$j" "$seconds" \
      "$(calc "$frames / $seconds")" "$load"
  done
done

median() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
base=$(median "${times[${jobs[0]}]}")
for j in "${jobs[@]}"; do
  m=$(median "${times[$j]}")
  printf 'jobs %2d: median %8.1f s, %6.1f frames/s, %.2f× the speed of jobs %s\n' "$j" "$m" \
    "$(calc "$frames / $m")" "$(calc "$base / $m")" "${jobs[0]}"
done

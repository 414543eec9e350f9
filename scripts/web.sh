#!/usr/bin/env bash
# The web disk, in one command: installs what is missing (Debian's emscripten and Chromium,
# a deb-src line), builds the libraries from Debian's sources into a cache under the build
# folder (once), and builds the web page with a data folder preloaded.
#   scripts/web.sh [--data DIR] [--out DIR] [--port N] [--build DIR] [--jobs N] [--test [CTEST ARGS...]]
# --data DIR  the disk's data folder (default: the demo content of the desktop build in
#             build/data, made by its demo_data target when missing)
# --out DIR   writes the page's folder of static files to DIR, for any web server
# --test      runs the web build's tests (under node and in headless Chromium)
# Without --out or --test the page is served on 127.0.0.1 (--port N, default a free one)
# and its URL printed; Ctrl+C ends it.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/web.sh [--data DIR] [--out DIR] [--port N] [--build DIR] [--jobs N] [--test [CTEST ARGS...]]"
fail() {
  echo "web: $1" >&2
  exit "${2:-1}"
}
needs_value() { [ $# -ge 2 ] || fail "$1 needs a value ($usage)" 2; }

build=build-web
jobs=$(nproc)
data=
out=
port=0
run_tests=0
while [ $# -gt 0 ]; do
  case $1 in
    --build) needs_value "$@"; build=$2; shift 2 ;;
    --jobs) needs_value "$@"; jobs=$2; shift 2 ;;
    --data) needs_value "$@"; data=$2; shift 2 ;;
    --out) needs_value "$@"; out=$2; shift 2 ;;
    --port) needs_value "$@"; port=$2; shift 2 ;;
    --test) run_tests=1; shift; break ;;
    *) fail "unknown option $1 ($usage)" 2 ;;
  esac
done
[[ $port =~ ^[0-9]+$ ]] && [ "$port" -le 65535 ] || fail "--port takes a number from 0 to 65535, not $port" 2

# Whether DIR holds any of the disk's data files, as the program tells (names in any case).
holds_data_files() {
  local dir=$1
  [ -n "$(find "$dir" -maxdepth 1 -type f \( -iname engine.cfg -o -iname point.bmp \) -print -quit)" ] ||
    [ -n "$(find "$dir" -mindepth 2 -maxdepth 2 -type f \( -ipath "$dir/!models/*" -o -ipath "$dir/!textures/*" \
      -o -ipath "$dir/muza/*" \) -print -quit)" ]
}

if [ -n "$data" ]; then
  [ -e "$data" ] || fail "no such folder: $data"
  [ -d "$data" ] || fail "$data is a file, not a data folder"
  data=$(realpath "$data")
  holds_data_files "$data" || fail "$data is not a data folder (no Engine.cfg, point.bmp, !models, !textures or muza in it)"
fi
if [ -n "$out" ] && [ -e "$out" ] && [ ! -d "$out" ]; then
  fail "--out $out is a file, not a folder"
fi

bash scripts/web/install.sh

if [ -z "$data" ]; then  # the demo content, from the desktop build
  data=$PWD/build/data
  if ! holds_data_files "$data" 2>/dev/null; then
    echo "web: making the demo content with the desktop build (build/, target demo_data)"
    { [ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null; } &&
      cmake --build build --parallel "$jobs" --target demo_data >/dev/null ||
      fail "the demo content needs the desktop build (bash scripts/install-deps.sh first), or give --data DIR"
  fi
fi

# Debian's emscripten finds its JavaScript tools (acorn, ...) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emulator=$PWD/scripts/web/node-run

deps=$(realpath -m "$build/deps")
bash scripts/web/deps.sh "$deps" "$jobs"

# Any .html output skips the package's HTML minifier, whose call is broken.
emcmake cmake -S . -B "$build" -G Ninja -DSCN_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DSCN_WEB_DEPS="$deps/prefix" \
  -DCMAKE_EXE_LINKER_FLAGS=-sMINIFY_HTML=0 -DSCN_WEB_DATA="$data" >/dev/null
cmake --build "$build" --parallel "$jobs"

page_files=(index.html page.js audio_worklet.js scenotron.js scenotron.wasm scenotron.data)
if [ -n "$out" ]; then
  mkdir -p "$out"
  for file in "${page_files[@]}"; do cp "$build/web/$file" "$out/"; done
  echo "web: the web disk of $data is in $out"
fi

if [ $run_tests -eq 1 ]; then
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@"
elif [ -z "$out" ]; then
  echo "web: serving the web disk of $data (Ctrl+C ends)"
  exec node scripts/web/serve.mjs "$build/web" --port "$port"
fi

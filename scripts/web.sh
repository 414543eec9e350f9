#!/usr/bin/env bash
# The web build, in one command: installs what is missing (Debian's emscripten and
# Chromium, a deb-src line), builds the libraries from Debian's sources into a cache
# under the build folder (once), configures the project with emscripten and builds it.
#   scripts/web.sh [--build DIR] [--jobs N] [--test [CTEST ARGS...]]
# --test also runs the test suites of the web build under node.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-web
jobs=$(nproc)
run_tests=0
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --test) run_tests=1; shift; break ;;
    *) echo "web: unknown option $1 (usage: scripts/web.sh [--build DIR] [--jobs N] [--test [CTEST ARGS...]])" >&2
       exit 2 ;;
  esac
done

bash scripts/web/install.sh

# Debian's emscripten finds its JavaScript tools (acorn, ...) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emulator=$PWD/scripts/web/node-run

deps=$(realpath -m "$build/deps")
bash scripts/web/deps.sh "$deps" "$jobs"

# Any .html output skips the package's HTML minifier, whose call is broken.
emcmake cmake -S . -B "$build" -G Ninja -DSCN_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DSCN_WEB_DEPS="$deps/prefix" \
  -DCMAKE_EXE_LINKER_FLAGS=-sMINIFY_HTML=0 >/dev/null
cmake --build "$build" --parallel "$jobs"

if [ $run_tests -eq 1 ]; then
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@"
fi

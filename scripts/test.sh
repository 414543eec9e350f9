#!/usr/bin/env bash
# Installs what is missing, builds everything twice (the normal build and the
# AddressSanitizer + UndefinedBehaviorSanitizer build with the fuzz targets) and runs
# every test of both, then the web build (emscripten) and its tests under node. Extra
# arguments go to ctest (e.g. -R Scene3ds).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
run_build() {  # dir, then cmake options
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DSCN_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
}

run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_build build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSCN_SANITIZE=ON -DSCN_FUZZ=ON -DSCN_BENCH=OFF
# ThreadSanitizer over the tests of the code that runs on more than one thread: the
# audio layer (its mixer runs on the audio thread), the pictures loading prepares on
# worker threads, and the capture's frame writer.
tsan_tests="bass/bass_playback_tests bass/bass_spectrum_tests overlay/overlay_prefetch_tests capture/capture_writer_tests"
cmake -S . -B build-tsan -G Ninja -DSCN_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DSCN_TSAN=ON -DSCN_BENCH=OFF >/dev/null
cmake --build build-tsan --parallel "$jobs" --target $(for test in $tsan_tests; do basename "$test"; done)

for test in $tsan_tests; do TSAN_OPTIONS=halt_on_error=1 "build-tsan/tests/$test" --gtest_brief=1; done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build --output-on-failure --parallel "$jobs" "$@"
ctest --test-dir build-asan --output-on-failure --parallel "$jobs" "$@"
bash scripts/web.sh --jobs "$jobs" --test "$@"

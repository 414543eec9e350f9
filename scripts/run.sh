#!/usr/bin/env bash
# Installs what is missing, builds the disk and its demo content, and runs it in the
# demo data directory (build/data). Extra arguments go to the program's environment
# untouched; the program itself takes none.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target scenotron demo_data
cd build/data
exec ../app/scenotron

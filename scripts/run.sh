#!/usr/bin/env bash
# Installs what is missing, builds the disk and its demo content, and runs it on the
# demo data directory (build/data).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target scenotron demo_data
exec build/app/scenotron --data build/data

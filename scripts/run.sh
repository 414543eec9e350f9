#!/usr/bin/env bash
# Installs what is missing, builds the disk, its demo content and the tools beside it
# (scene-dump, scenotron-capture), and runs the disk on the demo data (build/data).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target scenotron demo_data scene-dump scenotron-capture
exec build/app/scenotron --data build/data

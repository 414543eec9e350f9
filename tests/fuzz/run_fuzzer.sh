#!/usr/bin/env bash
# run_fuzzer.sh FUZZER SECONDS ARTIFACTS SEED_DIR...: runs a libFuzzer target for
# SECONDS from the seeds (copied, so the seed folders stay as they are). A finding is
# kept in ARTIFACTS and fails the test.
set -euo pipefail
fuzzer=$1 seconds=$2 artifacts=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$artifacts"
for seeds in "$@"; do
  if [ -d "$seeds" ]; then find "$seeds" -maxdepth 1 -type f -size -256k -exec cp {} "$work/corpus/" \;; fi
done
cd "$work"
exec "$fuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/$(basename "$fuzzer")-" "$work/corpus"

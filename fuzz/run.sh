#!/usr/bin/env bash
# Runs every built fuzz target for a short while: fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
dir=${1:-build/fuzz}; secs=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
shopt -s nullglob
ran=0
for t in "$dir"/fuzz_*; do
  [ -x "$t" ] || continue
  name=$(basename "$t")
  corpus=$(mktemp -d)
  [ -d "$here/corpus/$name" ] && cp -r "$here/corpus/$name/." "$corpus/"
  echo "fuzzing $name for ${secs}s"
  "$t" -max_total_time="$secs" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>"$corpus.log" || {
    tail -n 60 "$corpus.log"; exit 1; }
  ran=$((ran+1))
  rm -rf "$corpus" "$corpus.log"
done
echo "fuzzed $ran targets"

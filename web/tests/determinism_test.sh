#!/usr/bin/env bash
# Every shipped level played by the greedy bot with two seeds: the browser build under node and
# the desktop program must print the same traces, byte for byte.
# Usage: determinism_test.sh DESKTOP_CHIPFALL CHIPFALL_RUN_JS [LEVEL...] (default: every level)
set -euo pipefail
desktop="$1"
run_js="$2"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seeds=(1 2)
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  for f in "$root"/content/Levels/level_*.xml; do
    n="${f##*/level_}"
    n="${n%.xml}"
    levels+=("$((10#$n))")
  done
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
jobs="${JOBS:-$(nproc)}"

# The desktop program: one play per process, several at a time, gathered in order.
for level in "${levels[@]}"; do
  for seed in "${seeds[@]}"; do echo "$level $seed"; done
done | xargs -P "$jobs" -n 2 sh -c '
  f="$0/desktop_$2_$3"
  { echo "# $2 $3"; s=0; "$1" run "$2" --seed "$3" --bot greedy --trace || s=$?; echo "exit $s"; } > "$f" 2>/dev/null
' "$out" "$desktop"
: > "$out/desktop"
for level in "${levels[@]}"; do
  for seed in "${seeds[@]}"; do cat "$out/desktop_${level}_${seed}" >> "$out/desktop"; done
done

# The browser build: the levels split over a few node processes.
chunks=$(( jobs < ${#levels[@]} ? jobs : ${#levels[@]} ))
per=$(( (${#levels[@]} + chunks - 1) / chunks ))
pids=()
for ((c = 0; c < chunks; c++)); do
  part=("${levels[@]:$((c * per)):per}")
  [ ${#part[@]} -eq 0 ] && continue
  "$here/../node.sh" "$run_js" "$(IFS=,; echo "${seeds[*]}")" "${part[@]}" > "$out/web_$c" 2>/dev/null &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
: > "$out/web"
for ((c = 0; c < chunks; c++)); do [ -f "$out/web_$c" ] && cat "$out/web_$c" >> "$out/web"; done

plays=$(( ${#levels[@]} * ${#seeds[@]} ))
if diff -u "$out/desktop" "$out/web" > "$out/diff"; then
  echo "$plays plays on ${#levels[@]} levels: the browser build's traces are the desktop's"
  echo "1 passed, 0 failed"
else
  head -60 "$out/diff"
  echo "the browser build's traces differ from the desktop's"
  echo "0 passed, 1 failed"
  exit 1
fi

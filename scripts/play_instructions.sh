#!/usr/bin/env bash
# Counts the instructions (valgrind's callgrind) of a fixed set of headless bot plays of the
# benchmark levels, less each level's start-up. Unlike a timing, the count is the same from one
# run to the next on a busy machine, so two builds can be compared to a fraction of a percent:
#
#   scripts/play_instructions.sh build/release/src/chipfall
#   scripts/play_instructions.sh /path/to/other/build/src/chipfall
#
# Takes about a minute a build. Needs valgrind.
set -euo pipefail

bin="${1:-build/release/src/chipfall}"
levels="$(cd "$(dirname "$0")/.." && pwd)/bench/levels"
if ! command -v valgrind >/dev/null; then
  echo "play_instructions.sh: valgrind is not installed" >&2
  exit 2
fi
if [[ ! -x "$bin" ]]; then
  echo "play_instructions.sh: no program at $bin (build it first)" >&2
  exit 2
fi

export SDL_AUDIODRIVER=dummy
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The instructions of one `chipfall run` with these arguments.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$bin" run "$@" --json \
    >/dev/null 2>"$out/err" || { cat "$out/err" >&2; exit 1; }
  awk '/^summary:/ {print $2; exit}' "$out/cg"
}

total=0
# level file, bot, seeds
for plays in "random_12x12_4.xml random 1 2 3" "play_9x9.xml greedy 1 2 3 4 5" \
            "random_8x8.xml random 1 2 3 4 5 6 7 8"; do
  set -- $plays
  file=$1 bot=$2
  shift 2
  # One frame: the program's start-up and the level's reading, taken off every play.
  base=$(count "$levels/$file" --seed 1 --frames 1)
  sum=0
  for seed in "$@"; do
    n=$(count "$levels/$file" --seed "$seed" --bot "$bot")
    sum=$((sum + n - base))
  done
  printf '%-22s %-6s %3d plays  %8d M instructions\n' "$file" "$bot" $# $((sum / 1000000))
  total=$((total + sum))
done
printf '%-33s %8d M instructions\n' "total" $((total / 1000000))

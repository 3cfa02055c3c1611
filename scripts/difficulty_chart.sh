#!/usr/bin/env bash
# Plays the whole catalogue with the greedy bot and keeps the difficulty curve in docs/: the
# chart the README shows (difficulty.png) and the figures behind it (difficulty.csv). Then it
# checks the curve's rules and names every level that breaks one:
#   - a greedy win rate below 5% (too hard for anyone to enjoy);
#   - a won run that did not reach the first star (the goals are met below the first star's score);
#   - no harder level within any twelve levels in a row: a win rate at least 5 points below the
#     level before, with relief (5 points up) within three levels; the curve must rise and fall
#     like a saw tooth, not slide.
# Usage: scripts/difficulty_chart.sh [RUNS]   (default 500; CHIPFALL=path picks the program)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-500}"
bin="${CHIPFALL:-}"
if [[ -z "$bin" ]]; then
  for b in build/release/src/chipfall build/dev/src/chipfall; do
    [[ -x "$b" ]] && { bin="$b"; break; }
  done
fi
[[ -x "$bin" ]] || { echo "difficulty_chart.sh: build the game first (make)" >&2; exit 2; }
mkdir -p docs
"$bin" sim --runs "$runs" --bot greedy --csv --chart docs/difficulty.png > docs/difficulty.csv
echo "wrote docs/difficulty.csv and docs/difficulty.png ($runs greedy runs a level)"

awk -F, '
  NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
  {
    n = ++count; level[n] = $col["level"]; name[n] = $col["name"]
    rate[n] = $col["win_rate"] + 0
    below = $col["stars0"] - ($col["runs"] - $col["wins"])
    if (rate[n] < 0.05) { printf "level %s (%s): greedy win rate %.1f%% is below 5%%\n", level[n], name[n], 100 * rate[n]; bad = 1 }
    if (below > 0) { printf "level %s (%s): %d won runs did not reach the first star\n", level[n], name[n], below; bad = 1 }
  }
  END {
    # A harder level is one whose win rate is at least 5 points below the level before it, with
    # relief (a level at least 5 points above it) within the next three levels.
    for (i = 2; i < count; ++i) {
      relief = 0
      for (j = i + 1; j <= i + 3 && j <= count; ++j) if (rate[j] >= rate[i] + 0.05) relief = 1
      hard[i] = rate[i] + 0.05 <= rate[i - 1] && relief
    }
    for (s = 1; s + 11 <= count; ++s) {
      found = 0
      for (i = s; i <= s + 11; ++i) if (hard[i]) found = 1
      if (!found) { printf "levels %s-%s: no harder level followed by relief within twelve levels\n", level[s], level[s + 11]; bad = 1; break }
    }
    if (bad) exit 1
    printf "the curve keeps its rules over %d levels\n", count
  }' docs/difficulty.csv

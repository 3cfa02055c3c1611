#!/usr/bin/env bash
# Runs every benchmark program of BUILD_DIR/bench (a release build) and prints a summary table:
# name, figure, goal, ok/over. The full Google Benchmark output of each program is kept in
# BUILD_DIR/bench/results/NAME.json for comparison over time.
set -euo pipefail

build="${1:-build/release}"
bench_dir="$build/bench"
if [[ ! -d "$bench_dir" ]]; then
  echo "bench.sh: no benchmark programs in $bench_dir (build the release preset first)" >&2
  exit 2
fi
results="$bench_dir/results"
mkdir -p "$results"

shopt -s nullglob
programs=("$bench_dir"/bench_*)
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "bench.sh: no bench_* programs in $bench_dir" >&2
  exit 2
fi

export SDL_AUDIODRIVER=dummy
failed=0
for program in "${programs[@]}"; do
  [[ -x "$program" && -f "$program" ]] || continue
  name="$(basename "$program")"
  echo "running $name ..." >&2
  if ! "$program" --benchmark_out="$results/$name.json" --benchmark_out_format=json \
      > "$results/$name.txt" 2>&1; then
    echo "bench.sh: $name failed; see $results/$name.txt" >&2
    failed=1
  fi
done

python3 - "$results" <<'PY'
import glob, json, os, sys

results = sys.argv[1]
runs = {}
for path in sorted(glob.glob(os.path.join(results, "*.json"))):
    try:
        with open(path) as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        print(f"bench.sh: cannot read {path}: {e}", file=sys.stderr)
        continue
    for b in doc.get("benchmarks", []):
        if b.get("run_type", "iteration") == "iteration":
            runs[b["name"]] = b

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

def seconds(b, key):
    return b[key] * UNIT[b.get("time_unit", "ns")]

def fmt_time(s):
    for unit, scale in (("s", 1), ("ms", 1e-3), ("µs", 1e-6), ("ns", 1e-9)):
        if s >= scale:
            return f"{s / scale:.3g} {unit}"
    return f"{s / 1e-9:.3g} ns"

def find(prefix):
    for name, b in runs.items():
        if name == prefix or name.startswith(prefix + "/"):
            return b
    return None

rows = []  # (name, figure, goal, verdict)
used = set()

def time_goal(label, prefix, key, limit):
    b = find(prefix)
    if not b:
        rows.append((label, "missing", "≤ " + fmt_time(limit), "?"))
        return
    used.add(b["name"])
    s = seconds(b, key)
    what = "CPU" if key == "cpu_time" else "time"
    rows.append((label, f"{fmt_time(s)} {what}", "≤ " + fmt_time(limit), "ok" if s <= limit else "over"))

def rate_goal(label, prefix, counter, limit, unit):
    b = find(prefix)
    if not b or counter not in b:
        rows.append((label, "missing", f"≥ {limit:,.0f} {unit}", "?"))
        return None
    used.add(b["name"])
    v = b[counter]
    goal = f"≥ {limit:,.0f} {unit}" if limit else "-"
    verdict = ("ok" if v >= limit else "over") if limit else "-"
    rows.append((label, f"{v:,.0f} {unit}", goal, verdict))
    return b

time_goal("board build 12x12", "BM_BuildBoard12x12", "cpu_time", 1e-3)
time_goal("frame, 9x9 in Wait", "BM_FrameWait9x9", "cpu_time", 3e-6)
time_goal("frame, 9x9 in Wait, blocks", "BM_FrameWait9x9Blocks", "cpu_time", 3e-6)
time_goal("frame, 12x12 cascade", "BM_FrameCascade12x12", "real_time", 30e-6)
time_goal("frame, 9x9, 30 strikes", "BM_FrameStrikes9x9", "real_time", 5e-6)
time_goal("frame, deep 9x30 gliding", "BM_FrameDeepGlide9x30", "real_time", 10e-6)
time_goal("move search 9x9", "BM_FindMoves9x9", "cpu_time", 10e-6)
rate_goal("random_moves 8x8, 6 colours", "BM_RandomMoves/8x8_6", "moves_per_second", 40000,
          "moves/s")
rate_goal("random_moves 8x8, 4 colours", "BM_RandomMoves/8x8_4", "moves_per_second", 20000,
          "moves/s")
rate_goal("random_moves 12x12, 4 colours", "BM_RandomMoves/12x12_4", "moves_per_second", 8000,
          "moves/s")
time_goal("greedy play 9x9", "BM_GreedyPlay9x9", "cpu_time", 1.5e-3)
time_goal("click move search 9x9", "BM_ClickFindMoves9x9", "cpu_time", 10e-6)
time_goal("click greedy play 9x9", "BM_ClickGreedyPlay9x9", "cpu_time", 5e-3)
time_goal("chain move search 9x9", "BM_ChainFindMoves9x9", "cpu_time", 10e-6)
time_goal("chain greedy play 9x9", "BM_ChainGreedyPlay9x9", "cpu_time", 5e-3)
one = rate_goal("sim, one thread", "BM_SimPlays/1", "plays_per_second", 0, "plays/s")
every = rate_goal("sim, every core", "BM_SimPlays/0", "plays_per_second", 0, "plays/s")
if one and every and one["plays_per_second"] > 0:
    jobs = every.get("jobs", 1)
    scale = every["plays_per_second"] / (one["plays_per_second"] * jobs)
    rows.append((f"sim scaling on {jobs:.0f} threads", f"{scale:.2f} x J", "≥ 0.85 x J",
                 "ok" if scale >= 0.85 else "over"))
if every and "peak_mb" in every:
    jobs = every.get("jobs", 1)
    limit = 16 + 2 * jobs
    peak = every["peak_mb"]
    rows.append((f"peak memory, sim on {jobs:.0f} threads", f"{peak:.1f} MB",
                 f"≤ {limit:.0f} MB (16 + 2 x J)", "ok" if peak <= limit else "over"))

# Benchmarks without a goal: their time per iteration, for comparison over time.
for name, b in runs.items():
    if name in used or name.startswith("BM_SimPlays"):
        continue
    rows.append((name, fmt_time(seconds(b, "real_time")), "-", "-"))

widths = [max(len(r[i]) for r in rows + [("benchmark", "figure", "goal", "")]) for i in range(4)]
def line(r):
    print("  ".join(c.ljust(widths[i]) for i, c in enumerate(r)).rstrip())
line(("benchmark", "figure", "goal", ""))
for r in rows:
    line(r)
try:
    with open("/proc/loadavg") as f:
        load = float(f.read().split()[0])
    cores = os.cpu_count() or 1
    print(f"\nload average {load:.1f} on {cores} cores" +
          ("; the machine was busy, so the figures are pessimistic" if load > 1.5 else ""))
except OSError:
    pass
PY
exit "$failed"

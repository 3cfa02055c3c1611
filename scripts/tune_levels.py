#!/usr/bin/env python3
"""Tunes campaign levels with the greedy bot: finds the move count that gives each level its
target win rate, then sets the star scores from the scores of the won runs, and keeps the
result in scripts/level_tuning.json, which make_levels.py reads.

Usage: scripts/tune_levels.py NUMBER[=TARGET] ... [--runs N] [--program PATH]
TARGET is the greedy win rate wanted (default 0.75). A designer's tool; CI never runs it."""
import csv, io, json, os, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
TUNING = os.path.join(HERE, "level_tuning.json")

def sim(program, files, runs):
    out = subprocess.run([program, "sim", "--runs", str(runs), "--bot", "greedy", "--csv", *files],
                         cwd=ROOT, check=True, capture_output=True, text=True).stdout
    return list(csv.DictReader(io.StringIO(out)))

def regenerate():
    subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py")], check=True,
                   capture_output=True)

def main(argv):
    runs, program, wanted = 200, os.path.join(ROOT, "build/release/src/chipfall"), {}
    it = iter(argv)
    for a in it:
        if a == "--runs": runs = int(next(it))
        elif a == "--program": program = next(it)
        else:
            n, _, t = a.partition("=")
            wanted[n] = float(t) if t else 0.75
    tuning = json.load(open(TUNING)) if os.path.exists(TUNING) else {}
    for n, target in wanted.items():
        f = f"content/Levels/level_{int(n):02d}.xml"
        entry = tuning.setdefault(n, {})
        moves = entry.get("moves") or 20
        seen = {}
        for _ in range(10):
            entry["moves"] = moves
            entry.setdefault("stars", [1, 2, 3])
            json.dump(tuning, open(TUNING, "w"), indent=1, sort_keys=True)
            regenerate()
            row = sim(program, [f], runs)[0]
            rate = float(row["win_rate"])
            seen[moves] = rate
            if abs(rate - target) <= 0.06: break
            step = max(1, round(abs(rate - target) * 12))
            nxt = moves + step if rate < target else moves - step
            nxt = max(3, nxt)
            if nxt in seen:  # between two counts: keep the one nearer the target
                moves = min((moves, nxt), key=lambda m: abs(seen[m] - target))
                entry["moves"] = moves
                break
            moves = nxt
        # Stars: the first below every won run's score, the others spread over the won runs.
        entry["stars"] = [1, 2, 3]
        json.dump(tuning, open(TUNING, "w"), indent=1, sort_keys=True)
        regenerate()
        row = sim(program, [f], runs)[0]
        p10, mean, p90 = float(row["score_p10"]), float(row["score_mean"]), float(row["score_p90"])
        star1 = max(10, int(p10 * 0.35) // 10 * 10)
        star2 = max(star1 + 10, int(mean * 0.85) // 10 * 10)
        star3 = max(star2 + 10, int(p90 * 0.95) // 10 * 10)
        for _ in range(8):
            entry["stars"] = [star1, star2, star3]
            json.dump(tuning, open(TUNING, "w"), indent=1, sort_keys=True)
            regenerate()
            row = sim(program, [f], runs)[0]
            below = int(row["stars0"]) - (int(row["runs"]) - int(row["wins"]))
            if below <= 0: break
            star1 = max(10, int(star1 * 0.7) // 10 * 10)
            if star1 == 10: break
        print(f"level {n} ({row['name']}): moves {entry['moves']}, win {float(row['win_rate']):.2f} "
              f"(target {target:.2f}), stars {entry['stars']}, below first star {max(0, below)}")
    json.dump(tuning, open(TUNING, "w"), indent=1, sort_keys=True)
    regenerate()

if __name__ == "__main__":
    main(sys.argv[1:])

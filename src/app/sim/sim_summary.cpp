// Reducing the plays of one level to its report row.
#include "app/sim/sim_summary.h"

#include <algorithm>

namespace chipfall {

// Goes through the plays once, adding up counts and collecting moves left and scores, then derives
// the means and percentiles from those two lists. A lost play enters 0 moves left but keeps its
// score.
LevelSummary Summarize(int level, const std::string& name, const std::vector<PlayResult>& plays) {
  LevelSummary s;
  s.level = level;
  s.name = name;
  s.runs = static_cast<int>(plays.size());
  std::vector<double> moves, scores;
  moves.reserve(plays.size());
  scores.reserve(plays.size());
  for (const PlayResult& p : plays) {
    s.wins += p.won ? 1 : 0;
    s.unfinished += p.unfinished ? 1 : 0;
    // A won play with 0 stars lands in the same counter as the losses.
    s.stars[p.won ? std::clamp(p.stars, 0, 3) : 0]++;
    moves.push_back(p.won ? p.movesLeft : 0);
    scores.push_back(p.score);
    s.frames += p.frames;
    s.swaps += p.swaps;
  }
  s.winRate = s.runs > 0 ? static_cast<double>(s.wins) / s.runs : 0;
  s.winInterval = WilsonInterval(s.wins, s.runs);
  s.movesMean = Mean(moves);
  s.movesMedian = Median(moves);
  // For 100 runs this averages the 5 highest entries, zeros included if fewer than 5 were won.
  s.movesBest = MeanOfBest(moves, kBestShare);
  s.scoreMean = Mean(scores);
  s.scoreP10 = Percentile(scores, 10);
  s.scoreP90 = Percentile(scores, 90);
  return s;
}

}  // namespace chipfall

// The playtest report's reduction and its CSV, JSON and text shapes.
#include "app/sim/sim_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/sim/sim_summary.h"
#include "framework/json.h"

namespace chipfall {
namespace {

using ::testing::HasSubstr;

// Frames and swaps are the same for every win, which makes the totals easy to add up by hand.
PlayResult Won(int stars, int moves, int score) {
  PlayResult p;
  p.won = true;
  p.stars = stars;
  p.movesLeft = moves;
  p.score = score;
  p.frames = 100;
  p.swaps = 10;
  return p;
}

// The stars and the 7 moves left are there to be ignored: if a loss counted them, the means and
// the star counts below would come out higher.
PlayResult Lost(int score, bool unfinished = false) {
  PlayResult p;
  p.score = score;
  p.stars = 2;  // stars reached before losing do not count
  p.movesLeft = 7;
  p.unfinished = unfinished;
  p.frames = 50;
  return p;
}

class SimReportTest : public ::testing::Test {
 protected:
  // The first name holds a comma and quotes to test CSV quoting, and the second is empty. Level 4
  // has its unfinished play first and a win after it, so the two counters must be kept apart.
  std::vector<LevelSummary> levels = {
      Summarize(3, "Walls, then \"holes\"", {Won(3, 10, 300), Won(1, 2, 100), Lost(50)}),
      Summarize(4, "", {Lost(10, true), Won(2, 4, 200)}),
  };
  SimReportHeader header{"greedy", 9, 3};
};

TEST_F(SimReportTest, SummaryCountsLostRunsAsNoMovesAndNoStars) {
  const LevelSummary& s = levels[0];
  EXPECT_EQ(s.runs, 3);
  EXPECT_EQ(s.wins, 2);
  EXPECT_NEAR(s.winRate, 2.0 / 3, 1e-12);
  // The index is the number of stars: the loss falls under 0, the wins under 1 and 3, and no play
  // ended with 2.
  EXPECT_EQ(s.stars, (std::array<int, 4>{1, 1, 0, 1}));
  EXPECT_DOUBLE_EQ(s.movesMean, 4);    // (10 + 2 + 0) / 3
  EXPECT_DOUBLE_EQ(s.movesMedian, 2);  // of 0, 2, 10
  EXPECT_DOUBLE_EQ(s.movesBest, 10);   // one run is the best 5% of three
  // Scores of lost plays do count, unlike their moves and stars: (300 + 100 + 50) / 3 = 150.
  EXPECT_DOUBLE_EQ(s.scoreMean, 150);
  // Frames of all three plays are added, 100 + 100 + 50. The swaps below are 10 + 10, as Lost sets
  // none.
  EXPECT_EQ(s.frames, 250);
  EXPECT_EQ(s.swaps, 20);
  EXPECT_EQ(levels[1].unfinished, 1);
  EXPECT_EQ(levels[1].wins, 1);
}

TEST_F(SimReportTest, CsvHasTheHeaderAndOneQuotedRowPerLevel) {
  std::ostringstream out;
  WriteSimCsv(out, levels);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "level,name,runs,wins,win_rate,win_low,win_high,stars0,stars1,stars2,stars3,"
            "moves_mean,moves_median,moves_best5,score_mean,score_p10,score_p90,frames,swaps,"
            "unfinished");
  // rfind with position 0 tests for a prefix. The name is wrapped in quotes with its inner quotes
  // doubled, and 2/3 is written to four decimals.
  EXPECT_EQ(lines[1].rfind("3,\"Walls, then \"\"holes\"\"\",3,2,0.6667,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("4,,2,1,0.5000,", 0), 0u) << lines[2];
  // Apart from the quoted name, every row has one field per column.
  EXPECT_EQ(std::count(lines[2].begin(), lines[2].end(), ','),
            static_cast<long>(SimCsvColumns().size() - 1));
  // The last column is the unfinished count, which is 1 for level 4.
  EXPECT_THAT(lines[2], ::testing::EndsWith(",1"));
}

TEST_F(SimReportTest, JsonHasTheSameFiguresAsTheCsv) {
  std::ostringstream out;
  WriteSimJson(out, header, levels);
  JsonValue root = JSONUtility::Deserialize(out.str());
  const JsonMap& m = root.AsMap();
  EXPECT_EQ(m.Find("bot")->AsString(), "greedy");
  EXPECT_EQ(m.Find("seed")->AsInt(), 9);
  EXPECT_EQ(m.Find("runs")->AsInt(), 3);
  const JsonList& list = m.Find("levels")->AsList();
  ASSERT_EQ(list.size(), 2u);
  const JsonMap& first = list[0].AsMap();
  for (const std::string& column : SimCsvColumns()) {
    // The CSV spreads the stars over four columns, but the JSON holds them in one array, checked
    // further down.
    if (column.rfind("stars", 0) == 0) continue;
    EXPECT_TRUE(first.Contains(column)) << column;
  }
  EXPECT_EQ(first.Find("name")->AsString(), "Walls, then \"holes\"");
  // The JSON carries the rounded figure, the same 0.6667 as the CSV, and not the full 2/3.
  EXPECT_DOUBLE_EQ(first.Find("win_rate")->AsDouble(), 0.6667);
  EXPECT_DOUBLE_EQ(first.Find("moves_best5")->AsDouble(), 10);
  const JsonList& stars = first.Find("stars")->AsList();
  ASSERT_EQ(stars.size(), 4u);
  EXPECT_EQ(stars[0].AsInt(), 1);
  EXPECT_EQ(stars[3].AsInt(), 1);
}

TEST_F(SimReportTest, TextTableHasATitleAHeaderAndARowPerLevel) {
  std::ostringstream out;
  WriteSimText(out, header, levels);
  std::string text = out.str();
  EXPECT_THAT(text, HasSubstr("2 levels, 3 runs each, bot greedy, seed 9"));
  // The text table shows the win rate as a percentage, so 2/3 appears as 66.7 here.
  EXPECT_THAT(text, HasSubstr("66.7"));
  EXPECT_THAT(text, HasSubstr("1/1/0/1"));
  // Counting line ends catches a missing row or a stray line; two of the five belong to the
  // levels.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
}

}  // namespace
}  // namespace chipfall

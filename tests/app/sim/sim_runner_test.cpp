// Playtests of shipped levels: the same report for any number of threads, reused games that play
// like new ones, bad levels, and the chart.
#include "app/sim/sim_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "app/headless_game.h"
#include "app/run_command.h"
#include "app/sim/sim_chart.h"
#include "app/sim/sim_report.h"
#include "app/sim_command.h"
#include "common/game_fixture.h"
#include "common/level_text.h"
#include "platform/canvas.h"
#include "platform/temp_dir.h"

namespace chipfall {
namespace {

using ::testing::HasSubstr;

// Two levels with three runs each give six plays. They are stored level by level, so run r of the
// level at place i is plays[i * 3 + r].
SimConfig TwoLevels(int jobs) {
  SimConfig c;
  c.levels = {"1", "6"};
  c.runs = 3;
  c.seed = 11;
  c.jobs = jobs;
  return c;
}

// All three formats go into one string, so a single comparison covers them. The number of jobs is
// left out of the header; with it, reports from one and four threads could not be equal.
std::string Report(const SimOutcome& o, const SimConfig& c) {
  std::ostringstream out;
  SimReportHeader h{c.bot, c.seed, c.runs};
  WriteSimText(out, h, o.levels);
  WriteSimJson(out, h, o.levels);
  WriteSimCsv(out, o.levels);
  return out.str();
}

TEST(SimRunnerTest, ReportIsTheSameForOneAndForFourJobs) {
  SimConfig one = TwoLevels(1), four = TwoLevels(4);
  SimOutcome a = RunSimulation(one);
  SimOutcome b = RunSimulation(four);
  ASSERT_TRUE(a.error.empty()) << a.error;
  EXPECT_EQ(a.jobs, 1);
  EXPECT_EQ(b.jobs, 4);
  ASSERT_EQ(a.plays.size(), 6u);
  // Plays are compared one by one and in order, so a thread that finishes early must not move its
  // result to another place.
  EXPECT_EQ(a.plays, b.plays);
  EXPECT_EQ(Report(a, one), Report(b, four));
  // The plays really happened: the first level is won by a greedy bot, every play took frames.
  EXPECT_EQ(a.levels[0].level, 1);
  EXPECT_EQ(a.levels[0].name, "First steps");
  // Two empty or broken simulations would also be equal, hence the checks that something was won
  // and that time passed.
  EXPECT_GT(a.levels[0].wins, 0);
  for (const PlayResult& p : a.plays) EXPECT_GT(p.frames, 0);
}

TEST(SimRunnerTest, DeepLevelsReportTheSameForOneAndForFourJobs) {
  // The window, its edges and the water are state of each play's own game.
  auto config = [](int jobs) {
    SimConfig c;
    // Levels can be named by file path as well as by number. The path starts at the test
    // directory, so it does not depend on where the test is run from.
    const std::string levels = std::string(CHIPFALL_TEST_DIR) + "/../content/Levels/";
    c.levels = {levels + "level_49.xml", levels + "level_50.xml"};
    c.runs = 2;
    c.seed = 5;
    c.jobs = jobs;
    return c;
  };
  SimConfig one = config(1), four = config(4);
  SimOutcome a = RunSimulation(one);
  SimOutcome b = RunSimulation(four);
  ASSERT_TRUE(a.error.empty()) << a.error;
  ASSERT_EQ(a.plays.size(), 4u);
  EXPECT_EQ(a.plays, b.plays);
  EXPECT_EQ(Report(a, one), Report(b, four));
  // Each play must reach a real end; equal reports of plays that were cut short would prove
  // little.
  for (const PlayResult& p : a.plays) EXPECT_FALSE(p.unfinished);
}

// With three threads sharing six plays, a game may have played other levels before this one.
// Comparing with a fresh game shows that nothing carries over.
TEST(SimRunnerTest, APlayIsTheGreedyPlayOfANewGameMadeWithItsSeed) {
  SimConfig c = TwoLevels(3);
  SimOutcome o = RunSimulation(c);
  ASSERT_EQ(o.plays.size(), 6u);
  // The seed is worked out from the level's number and the run, not from the place in the list.
  // Runs count from 0, so run 2 is the third and last.
  uint64_t seed = PlaySeed(c.seed, 6, 2);
  HeadlessGame::Options options;
  options.seed = seed;
  options.saveSessions = false;
  HeadlessGame game(std::move(options));
  auto design = game.FindLevel("6", nullptr);
  ASSERT_TRUE(design);
  // The same seed goes to the game's options and to PlayLevel. Level 6 is at place 1, so the play
  // is 1 * 3 + 2 = 5.
  EXPECT_EQ(PlayLevel(game, *design, "greedy", seed), o.plays[5]);  // level 6, run 2
}

/// The "key value" lines of `chipfall run`'s closing summary.
std::map<std::string, std::string> RunSummary(const std::string& text) {
  std::map<std::string, std::string> out;
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '{') continue;  // the per-move trace
    auto space = line.find(' ');
    // Splits at the first space only, so a value may contain spaces. Lines without a space are
    // dropped.
    if (space != std::string::npos) out[line.substr(0, space)] = line.substr(space + 1);
  }
  return out;
}

// Ties the simulator to the run command: a play seen in a report can be repeated with `chipfall
// run` by giving it the seed from PlaySeed.
TEST(SimRunnerTest, APlayEqualsChipfallRunWithItsSeed) {
  SimConfig c = TwoLevels(2);
  SimOutcome o = RunSimulation(c);
  ASSERT_EQ(o.plays.size(), 6u);
  struct Case {
    int level;
    int run;
    size_t play;
  };
  // The first and the last of the six plays, from different levels, with play as their index in
  // the result list.
  for (Case k : {Case{1, 0, 0}, Case{6, 2, 5}}) {
    RunOptions r;
    r.level = std::to_string(k.level);
    r.seed = PlaySeed(c.seed, k.level, k.run);
    r.bot = "greedy";
    r.trace = true;
    std::ostringstream out, err;
    ASSERT_EQ(RunLevel(r, out, err), 0) << err.str();
    const PlayResult& p = o.plays[k.play];
    std::string text = out.str();
    auto summary = RunSummary(text);
    // A key missing from the summary reads as an empty string, so the comparison fails rather than
    // being skipped.
    EXPECT_EQ(summary["result"], p.won ? "win" : "lose") << "level " << k.level;
    EXPECT_EQ(summary["score"], std::to_string(p.score)) << "level " << k.level;
    // The command prints 0 stars for a lost level, while the play's result may still hold the
    // stars reached before losing.
    EXPECT_EQ(summary["stars"], std::to_string(p.won ? p.stars : 0)) << "level " << k.level;
    EXPECT_EQ(summary["frames"], std::to_string(p.frames)) << "level " << k.level;
    // Each swap gives one trace object with a single opening brace, so counting braces counts
    // swaps.
    auto traced = std::count(text.begin(), text.end(), '{');
    EXPECT_EQ(traced, p.swaps) << "level " << k.level;
  }
}

TEST(SimRunnerTest, PlaySeedsDependOnSeedLevelAndRun) {
  EXPECT_EQ(PlaySeed(1, 2, 3), PlaySeed(1, 2, 3));
  EXPECT_NE(PlaySeed(1, 2, 3), PlaySeed(2, 2, 3));
  EXPECT_NE(PlaySeed(1, 2, 3), PlaySeed(1, 3, 3));
  EXPECT_NE(PlaySeed(1, 2, 3), PlaySeed(1, 2, 4));
  // The level and the run trade values here, so a seed that simply added its parts would give 1 +
  // 2 + 3 both times and fail.
  EXPECT_NE(PlaySeed(1, 2, 3), PlaySeed(1, 3, 2));
}

TEST(SimRunnerTest, AnUnknownLevelIsAnErrorBeforeAnyPlay) {
  SimConfig c = TwoLevels(2);
  // The valid level comes first, so an implementation that looked up each level just before
  // playing it would already have results for level 1.
  c.levels = {"1", "999"};
  SimOutcome o = RunSimulation(c);
  EXPECT_THAT(o.error, HasSubstr("there is no level 999"));
  EXPECT_TRUE(o.plays.empty());
}

class SimCatalogueTest : public test::GameTest {};

TEST_F(SimCatalogueTest, NoLevelNamedPlaysEveryCatalogueLevelInOrder) {
  // Level 10 is added before level 3, and the differing move counts keep them from being the same
  // level twice. The report below calls them 1 and 2, so it goes by place in the catalogue and not
  // by the number written in the file.
  for (int n : {10, 3}) {
    test::LevelText l;
    l.rows = {"gbyg", "bygb", "gyrb", "rrbg"};
    l.number = n;
    l.moves = n;
    AddLevel(l);
  }
  // Left out of the catalogue, and logged by the game of every play as when each game read the
  // folder itself.
  AddLevelText("broken.xml", "<level number=");
  // Must be in place before the simulation starts, since the broken file is logged during it.
  LogCapture quiet;
  SimConfig c;
  c.contentRoot = root();
  c.runs = 2;
  c.jobs = 2;
  SimOutcome all = RunSimulation(c);
  ASSERT_TRUE(all.error.empty()) << all.error;
  // The same config with the levels named, so the two outcomes differ only in how the levels were
  // chosen.
  c.levels = {"1", "2"};
  SimOutcome named = RunSimulation(c);
  ASSERT_EQ(all.levels.size(), 2u);
  EXPECT_EQ(all.levels[0].level, 1);
  EXPECT_EQ(all.levels[1].level, 2);
  EXPECT_EQ(all.plays, named.plays);
  // The broken file is logged once per play: 2 levels * 2 runs = 4.
  EXPECT_EQ(all.logged, 4);
  EXPECT_THAT(all.firstLogged, HasSubstr("broken.xml"));
  EXPECT_EQ(named.logged, 4);
}

// No level is added, and c.levels stays empty, which asks for the whole catalogue. With nothing in
// it, the result is an error and not an empty report.
TEST_F(SimCatalogueTest, AnEmptyCatalogueIsAnErrorBeforeAnyPlay) {
  LogCapture quiet;
  SimConfig c;
  c.contentRoot = root();
  SimOutcome o = RunSimulation(c);
  EXPECT_EQ(o.error, "the catalogue has no levels");
  EXPECT_TRUE(o.plays.empty());
}

TEST(SimCommandTest, RejectsBadOptionsWithAMessage) {
  struct Case {
    SimCommandOptions options;
    const char* message;
  };
  SimCommandOptions base;
  base.levels = {"1"};
  std::vector<Case> cases;
  // Every entry starts as a copy of the valid base and gets its fault afterwards through
  // cases.back(), so each message can be put down to one option.
  cases.push_back({base, ""});
  cases.back().options.runs = 0;
  cases.back().message = "--runs must be at least 1";
  cases.push_back({base, "unknown bot \"clever\""});
  cases.back().options.bot = "clever";
  cases.push_back({base, "choose one of --json and --csv"});
  cases.back().options.json = cases.back().options.csv = true;
  cases.push_back({base, "there is no level 999"});
  cases.back().options.levels = {"999"};
  cases.push_back({base, "the file cannot be opened"});
  cases.back().options.levels = {"/nonexistent/level.xml"};
  for (auto& c : cases) {
    std::ostringstream out, err;
    // Progress output is switched off so that it does not mix with the message in err.
    c.options.progress = false;
    EXPECT_EQ(RunSim(c.options, out, err), 2) << c.message;
    EXPECT_THAT(err.str(), HasSubstr(c.message));
    // A refused command leaves the output stream empty, so a script that reads the table never
    // gets half of one.
    EXPECT_EQ(out.str(), "");
  }
}

TEST(SimCommandTest, PrintsTheTableAndWritesTheChart) {
  testing::TempDir dir("chipfall-sim");
  SimCommandOptions o;
  o.levels = {"2"};
  o.runs = 2;
  o.jobs = 2;
  o.csv = true;
  o.progress = false;
  o.chart = (dir.path() / "curve.png").string();
  std::ostringstream out, err;
  ASSERT_EQ(RunSim(o, out, err), 0) << err.str();
  // With csv set, the output begins directly with the column names; the speed goes to err, which
  // keeps the table clean for other programs.
  EXPECT_EQ(out.str().rfind("level,name,runs,", 0), 0u);
  EXPECT_THAT(err.str(), HasSubstr("plays/s"));

  std::ifstream png(o.chart, std::ios::binary);
  ASSERT_TRUE(png) << "no chart written";
  // 24 bytes reach to the end of the height: an 8-byte signature, 4 bytes of chunk length, 4 of
  // chunk type, then the width at 16 and the height at 20.
  std::string head(24, '\0');
  png.read(head.data(), 24);
  EXPECT_EQ(head.substr(1, 3), "PNG");
  auto be32 = [&](int at) {
    // The cast to unsigned char comes first because a plain char may be signed, and a byte of 128
    // or more would otherwise fill the upper bits with ones.
    auto b = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(head[at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
  };
  EXPECT_EQ(be32(16), static_cast<uint32_t>(kChartWidth));
  EXPECT_EQ(be32(20), static_cast<uint32_t>(kChartHeight));
}

TEST(SimChartTest, DrawsBalancedForNoneOneAndManyLevels) {
  // No levels and a single level are the cases where spacing the points could divide by zero; 120
  // makes a crowded axis.
  for (int n : {0, 1, 120}) {
    std::vector<LevelSummary> levels(n);
    for (int i = 0; i < n; ++i) levels[i].level = i + 1;
    NullCanvas canvas(kChartWidth, kChartHeight);
    DrawDifficultyChart(canvas, levels, {"greedy", 1, 10});
    // Every clip and transform pushed while drawing must be popped again, or it would affect
    // whatever is drawn next on the canvas.
    EXPECT_EQ(canvas.clipDepth(), 0);
    EXPECT_EQ(canvas.transformDepth(), 0);
  }
}

TEST(SimChartTest, AxisEndsAreRoundAndCoverTheValue) {
  struct Case {
    double value, max, step;
  };
  // With 8 as the limit, 17 would need nine steps of 2, so the step becomes 5 and the axis ends at
  // 20. A value already on a step gets no extra one: 140 stays at 140 with seven steps of 20. Zero
  // still gets an axis of length 1, which avoids an empty range.
  for (const Case& c : {Case{0, 1, 1}, Case{3, 3, 1}, Case{17, 20, 5}, Case{28, 30, 5},
                        Case{31.5, 35, 5}, Case{140, 140, 20}}) {
    AxisScale a = NiceAxis(c.value, 8);
    EXPECT_DOUBLE_EQ(a.max, c.max) << c.value;
    EXPECT_DOUBLE_EQ(a.step, c.step) << c.value;
  }
}

}  // namespace
}  // namespace chipfall

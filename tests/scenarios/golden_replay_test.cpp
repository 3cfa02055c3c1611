// Golden replays: the real program plays a level from a seed and its moves, and its per-move
// trace must match the stored one line for line. Set CHIPFALL_UPDATE_GOLDEN=1 to rewrite the
// stored traces after an intended change of play.
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/chipfall_binary.h"
#include "common/game_fixture.h"

namespace chipfall::test {
namespace {

struct Replay {
  const char* name;
  int level;
  int seed;
  /// Swaps "x,y,dir …"; empty: the greedy bot plays to the end.
  const char* moves;
};

std::filesystem::path GoldenFile(const char* name) {
  return std::filesystem::path(CHIPFALL_TEST_DIR) / "scenarios" / "golden" /
         (std::string(name) + ".jsonl");
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class GoldenReplayTest : public ::testing::TestWithParam<Replay> {
 protected:
  static void SetUpTestSuite() {
    dir_ = new chipfall::testing::TempDir("chipfall-golden");
    WriteContentRoot(dir_->path(), true);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string Args(const Replay& r) {
    std::string args = "--content '" + dir_->path().string() + "' run " + std::to_string(r.level) +
                       " --seed " + std::to_string(r.seed) + " --trace";
    if (*r.moves)
      args += std::string(" --moves '") + r.moves + "'";
    else
      args += " --bot greedy";
    return args;
  }
  static inline chipfall::testing::TempDir* dir_ = nullptr;
};

TEST_P(GoldenReplayTest, TraceMatchesTheStoredOne) {
  const Replay& r = GetParam();
  auto run = RunChipfall(Args(r));
  ASSERT_EQ(run.status, 0) << run.out;
  // Only the per-move lines: the closing summary is not part of the trace.
  std::string trace;
  std::stringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') trace += line + "\n";
  ASSERT_FALSE(trace.empty());
  auto file = GoldenFile(r.name);
  if (std::getenv("CHIPFALL_UPDATE_GOLDEN")) {
    std::ofstream(file, std::ios::binary) << trace;
    GTEST_SKIP() << "rewrote " << file;
  }
  ASSERT_TRUE(std::filesystem::exists(file))
      << file << " is missing; run with CHIPFALL_UPDATE_GOLDEN=1";
  std::string golden = ReadFile(file);
  std::stringstream want(golden), got(trace);
  int n = 0;
  for (std::string a, b; std::getline(want, a);) {
    ++n;
    ASSERT_TRUE(std::getline(got, b)) << "the trace ends before move " << n;
    ASSERT_EQ(b, a) << "move " << n << " differs";
  }
  std::string rest;
  EXPECT_FALSE(std::getline(got, rest)) << "the trace has more moves than stored: " << rest;
}

INSTANTIATE_TEST_SUITE_P(Replays, GoldenReplayTest,
                         ::testing::Values(Replay{"level_01_seed_5_moves", 1, 5,
                                                  "4,2,right 3,2,right 2,3,up 2,4,up 2,4,right"},
                                           Replay{"level_01_seed_5_greedy", 1, 5, ""},
                                           Replay{"level_06_seed_2_greedy", 6, 2, ""},
                                           Replay{"level_18_seed_4_greedy", 18, 4, ""},
                                           Replay{"level_39_seed_3_greedy", 39, 3, ""},
                                           Replay{"level_42_seed_2_greedy", 42, 2, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipfall::test

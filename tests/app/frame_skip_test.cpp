// Passing over idle frames is invisible in the outcome: `run` prints the same trace and the
// same summary, frame count included, whether frames are passed over or stepped in full.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/run_command.h"
#include "platform/frame_loop.h"
#include "platform/scheduler.h"

namespace chipfall {
namespace {

struct SkipCase {
  const char* name;
  const char* level;
  uint64_t seed;
  const char* bot;
};

class FrameSkipTest : public ::testing::TestWithParam<SkipCase> {};

std::string Play(const SkipCase& c, bool skip) {
  RunOptions o;
  o.level = c.level;
  o.seed = c.seed;
  o.bot = c.bot;
  o.trace = true;
  o.skipIdleFrames = skip;
  std::ostringstream out, err;
  int status = RunLevel(o, out, err);
  return out.str() + err.str() + "status " + std::to_string(status) + "\n";
}

TEST_P(FrameSkipTest, APlayIsTheSameWithFramesPassedOverAndSteppedInFull) {
  // The checks step every frame in full; off here, so frames really are passed over.
  const bool sleepers = Scheduler::SetCheckSleepers(false);
  const bool skips = FrameLoop::SetCheckSkips(false);
  const int64_t before = FrameLoop::SkippedFrames();
  const std::string skipped = Play(GetParam(), true);
  const int64_t passed = FrameLoop::SkippedFrames() - before;
  const std::string full = Play(GetParam(), false);
  Scheduler::SetCheckSleepers(sleepers);
  FrameLoop::SetCheckSkips(skips);
  EXPECT_EQ(skipped, full);
  EXPECT_GT(passed, 0) << "no frame was passed over";
}

// A level of each kind: tutorials, bombs, blocks, extra chips, ingredients, modifiers, the chain
// and click rules, and the later mixed levels. (A deep board glides its edges every frame, so
// its frames are never idle, and neither are a flood's while its water moves.)
INSTANTIATE_TEST_SUITE_P(
    Levels, FrameSkipTest,
    ::testing::Values(SkipCase{"Tutorial", "1", 5, "greedy"}, SkipCase{"Bombs", "6", 2, "random"},
                      SkipCase{"Blocks", "18", 4, "greedy"},
                      SkipCase{"Dynamite", "39", 3, "greedy"},
                      SkipCase{"Ingredients", "45", 1, "greedy"},
                      SkipCase{"Late", "118", 2, "random"}, SkipCase{"Chain", "53", 1, "greedy"},
                      SkipCase{"Click", "63", 1, "greedy"}, SkipCase{"Mixed", "100", 7, "random"},
                      SkipCase{"Modifiers", "30", 2, "greedy"}),
    [](const ::testing::TestParamInfo<SkipCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace chipfall

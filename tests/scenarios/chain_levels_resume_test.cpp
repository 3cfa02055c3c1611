// The chain levels replay exactly from their seed, and when saved and resumed in the middle
// play on as the uninterrupted game: locks, pearls, the long-line count and the score come back.
#include <gmock/gmock.h>

#include "app/bot.h"
#include "common/resume_check.h"

namespace chipfall::test {
namespace {

class ChainLevelTest : public ResumeTest, public ::testing::WithParamInterface<int> {
 protected:
  /// The greedy bot's whole play: every action with its outcome, score and board hash.
  std::vector<std::string> GreedyPlay(uint64_t seed) {
    auto& g = MakeGame(seed);
    g.Start(*g.FindLevel("1", nullptr));
    auto bot = MakeBot("greedy", static_cast<int>(seed));
    std::vector<std::string> trace;
    g.PlayWith(*bot, [&](int, const PlayerAction& a, ActionOutcome o) {
      trace.push_back(ActionText(a) + " " + ActionOutcomeName(o) + " " + std::to_string(g.score()) +
                      " " + std::to_string(g.BoardHash()));
    });
    trace.push_back(g.result());
    return trace;
  }
};

TEST_P(ChainLevelTest, TheGreedyBotReplaysTheLevelExactlyFromItsSeed) {
  AddShippedLevel(GetParam());
  auto first = GreedyPlay(4);
  ASSERT_GT(first.size(), 2u);
  EXPECT_THAT(first.back(), ::testing::AnyOf("win", "lose"));
  EXPECT_EQ(GreedyPlay(4), first);
}

TEST_P(ChainLevelTest, ResumingAfterThreeChainsEndsOnTheSameBoardAndScore) {
  ExpectShippedLevelResumes(GetParam(), 11, 6, 3, MovePick::Strongest);
}

INSTANTIATE_TEST_SUITE_P(Levels, ChainLevelTest, ::testing::Range(53, 63),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace chipfall::test

// The chain levels replay exactly from their seed, and when saved and resumed in the middle
// play on as the uninterrupted game: locks, pearls, the long-line count and the score come back.
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

#include "app/bot.h"
#include "common/resume_check.h"

namespace chipfall::test {
namespace {

class ChainLevelTest : public ResumeTest, public ::testing::WithParamInterface<int> {
 protected:
  void AddShippedLevel(int number) {
    char file[32];
    std::snprintf(file, sizeof file, "level_%02d.xml", number);
    std::ifstream in(ShippedContent() / "Levels" / file);
    AddLevelText(
        file, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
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
  const uint64_t seed = 11;
  AddShippedLevel(GetParam());
  auto& a = MakeGame(seed);
  a.Start(*a.FindLevel("1", nullptr));
  auto uninterrupted = Play(a, 6, MovePick::Strongest);
  const int total = static_cast<int>(uninterrupted.size());
  ASSERT_GE(total, 2) << "the level ends before a second chain";
  ExpectResumeAfter(seed, std::min(3, total - 1), uninterrupted, MovePick::Strongest);
}

INSTANTIATE_TEST_SUITE_P(Levels, ChainLevelTest, ::testing::Range(53, 63),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace chipfall::test

// The session pipeline: mode order, switch timing, the settle waits, reactions and endings.
#include "board/level_rule.h"

#include <gmock/gmock.h>

#include "board/session_info.h"
#include "common/game_fixture.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;

// A 4×4 board with one ready move: swapping (2,0) up makes the bottom row red.
LevelText OneMoveLevel() {
  LevelText l;
  l.rows = {"gbyg", "bygb", "grgy", "rrgb"};
  return l;
}

class LevelRuleTest : public GameTest {};

TEST_F(LevelRuleTest, DebugStart) {
  AddLevel(OneMoveLevel());
  auto& g = StartLevel();
  ModeRecorder rec;
  rec.Listen();
  ASSERT_TRUE(g.RunUntilWaiting());
  std::cerr << g.BoardText() << PlayingModeName(g.mode()) << " " << g.result() << "\n";
  for (auto m : rec.modes) std::cerr << PlayingModeName(m) << " ";
}

}  // namespace
}  // namespace chipfall::test

// Water in whole games: after a spent move the chip standing on it sinks and is gone without
// being destroyed (no score, no goal counts it), and the board refills over it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "common/game_fixture.h"
#include "pieces/modifiers/water.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

class WaterReactionTest : public GameTest {};

TEST_F(WaterReactionTest, AfterASpentMoveTheChipOnTheWaterSinksUnseenByTheGoals) {
  LevelText l = LevelText::OpenLevel();
  l.extra[{0, 3}] = "<c name=\"Water\" type=\"2\"/>";
  AddLevel(l);
  auto& g = StartLevel();
  ASSERT_TRUE(g.RunUntilWaiting());
  Slot* wet = Slot::HasSlot(0, 3);
  ASSERT_NE(wet->GetModifier<Water>(), nullptr);
  Ref<IChip> sinking(wet->chip());
  ASSERT_TRUE(sinking.alive());
  int destroyedEvents = 0;
  Project::onSlotContentDestroyed.Add([&](ISlotContent* p) {
    if (p == sinking.get()) ++destroyedEvents;
  });
  // A move away from the water's column.
  bool played = false;
  for (auto& m : g.swapRule()->FindMoves()) {
    if (m.from.x == 0 || m.to.x == 0) continue;
    played = g.Swap(m.from, m.to.x > m.from.x ? Side::Right : Side::Top) == ActionOutcome::Kept;
    break;
  }
  ASSERT_TRUE(played);
  ASSERT_TRUE(g.RunUntilWaiting());
  EXPECT_FALSE(sinking.alive());
  EXPECT_EQ(destroyedEvents, 0);
  ASSERT_NE(wet->chip(), nullptr) << "the board refilled over the water";
  EXPECT_NE(wet->chip(), sinking.get());
  EXPECT_NE(wet->GetModifier<Water>(), nullptr) << "the water stays";
}

}  // namespace
}  // namespace chipfall::test

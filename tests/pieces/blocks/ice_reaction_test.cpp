// Ice creeping over a neighbouring chip between moves, on crafted boards.
#include <gmock/gmock.h>

#include "pieces/block_board.h"
#include "platform/platform_random.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;

// Runs IceReaction over small crafted boards that hold one ice block at (1, 1) and compares the
// iced slots before and after each pass. Iced() collects positions by scanning the blocks of all
// slots. One test follows the reaction across two passes with the shared static flag Ice::crushed
// set; the other closes every side of the ice and then opens one.
class IceReactionTest : public BlockBoardTest {
 protected:
  static std::vector<int2> Iced() {
    std::vector<int2> out;
    for (Slot* s : Slot::all())
      if (s->block && dynamic_cast<Ice*>(s->block)) out.push_back(s->position);
    return out;
  }
};

TEST_F(IceReactionTest, NoIceAfterATurnThatBrokeIceThenExactlyOneChipFreezes) {
  Board({"rgb", "gbg", "bgr"});
  Put<Ice>("Ice", {1, 1});
  IceReaction reaction;
  // The flag is static, so the first pass must clear it; otherwise the second pass below would be
  // skipped as well.
  Ice::crushed = true;
  EXPECT_EQ(RunPass(reaction.React()), ReactionResult::Complete);
  EXPECT_FALSE(Ice::crushed);
  EXPECT_THAT(Iced(), ElementsAre(int2{1, 1}));

  IChip* chipsBefore[9];
  for (int i = 0; i < 9; ++i) chipsBefore[i] = Slot::all().order()[i]->chip();
  EXPECT_EQ(RunPass(reaction.React()), ReactionResult::Gravity);
  auto iced = Iced();
  ASSERT_EQ(iced.size(), 2u);
  // Iced() follows the slot order, so the new ice may be listed before or after the original.
  int2 spread = iced[0] == int2{1, 1} ? iced[1] : iced[0];
  EXPECT_EQ(spread.FourSideDistanceTo({1, 1}), 1);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(Slot::all().order()[i]->chip(), chipsBefore[i]) << "the frozen chip stays";
}

TEST_F(IceReactionTest, IceNeverCreepsOntoAnEmptyBlockedOrInactiveSlot) {
  // Around the ice at (1, 1): a hole (0, 1), an empty slot (2, 1), a locked chip (1, 2) and an
  // inactive slot (1, 0).
  Board({"gbg", "#b.", "bgr"});
  Put<Ice>("Ice", {1, 1});
  PutLayered<LockBlock>("LockBlock", {1, 2}, 1);
  At({1, 0})->isActiveSlot = false;
  EXPECT_TRUE(IceReaction::Candidates().empty());
  IceReaction reaction;
  EXPECT_EQ(RunPass(reaction.React()), ReactionResult::Complete);
  EXPECT_THAT(Iced(), ElementsAre(int2{1, 1}));
  At({1, 0})->isActiveSlot = true;
  EXPECT_THAT(Positions(IceReaction::Candidates()), ElementsAre(int2{1, 0}));
}

}  // namespace
}  // namespace chipfall::test

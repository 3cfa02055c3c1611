// The between-move reactions of dynamite and lava on crafted boards, and their place in the
// session's reaction list.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "board/reaction.h"
#include "pieces/blocks/ice.h"
#include "pieces/extra_chips/extra_chips_board.h"
#include "pieces/remote/rocket_chip.h"
#include "platform/platform_random.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;

// Checks dynamite and lava reactions by running one pass at a time on small boards. A test lays
// out chips, builds a reaction on the stack and hands its React() to RunPass; the result is
// Gravity when a dynamite exploded or lava spread, and Complete when neither happened. Lava passes
// depend on the static flag LavaChip::crushed, which the base fixture clears before and after each
// test. The last test runs no pass and reads the registered reactions in their order.
class ChipReactionsTest : public ExtraChipsBoardTest {};

TEST_F(ChipReactionsTest, DynamitesAtOneAndFiveSpendEveryMoveAndOnlyTheFirstExplodes) {
  Board({"rgb", "g.g", "bg."});
  // Twelve moves are left, so the 0 checked below shows that an explosion takes every move and not
  // just one.
  session().design().movesCount = 12;
  auto* first = PutDynamite({1, 1}, 1);
  auto* second = PutDynamite({2, 0}, 5, ItemColor::Blue);
  DynamiteReaction reaction;
  EXPECT_EQ(RunPass(reaction.React()), ReactionResult::Gravity);
  EXPECT_EQ(first->layer(), 0);
  // The explosion does not cut the pass short: the other dynamite still counts down, from 5 to 4.
  EXPECT_EQ(second->layer(), 4);
  EXPECT_EQ(session().GetMovesCount(), 0);
  EXPECT_EQ(first->explosions, 1);
  EXPECT_EQ(second->explosions, 0);
  EXPECT_TRUE(first->warning);
  EXPECT_FALSE(second->warning);
  EXPECT_EQ(At({1, 1})->chip(), first) << "the dynamite stays on the board";
}

TEST_F(ChipReactionsTest, DynamitesStillCountingLeaveTheMovesAndAskForNothing) {
  struct Case {
    std::vector<int> counts;
    std::vector<int> after;
  };
  // Counts of 2 and 5 become 1 and 4, so none reaches 0 and the moves stay at 7. The last case has
  // no dynamite at all and must also end Complete.
  for (const Case& c : {Case{{2, 5}, {1, 4}}, Case{{4}, {3}}, Case{{}, {}}}) {
    Board({"...", "..."});
    session().design().movesCount = 7;
    std::vector<Dynamite*> ds;
    for (size_t i = 0; i < c.counts.size(); ++i)
      ds.push_back(PutDynamite({static_cast<int>(i), 0}, c.counts[i]));
    DynamiteReaction reaction;
    EXPECT_EQ(RunPass(reaction.React()), ReactionResult::Complete);
    std::vector<int> after;
    for (auto* d : ds) after.push_back(d->layer());
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(session().GetMovesCount(), 7);
    NextBoard();
  }
}

TEST_F(ChipReactionsTest, ADynamiteOutsideThePlayAreaDoesNotCount) {
  Board({"..."});
  auto* d = PutDynamite({0, 0}, 1);
  // With a count of 1, a single counted pass would set it off, so an unchanged layer shows that
  // the slot's flag kept it out.
  At({0, 0})->isActiveSlot = false;
  DynamiteReaction reaction;
  EXPECT_EQ(RunPass(reaction.React()), ReactionResult::Complete);
  EXPECT_EQ(d->layer(), 1);
  EXPECT_EQ(session().GetMovesCount(), 30);
}

TEST_F(ChipReactionsTest, LavaSpreadsOnlyInATurnInWhichNoneWasDestroyed) {
  Board({"rgb", "g.g", "bgr"});
  Put<LavaChip>("Lava", {1, 1});
  LavaChipReaction reaction;
  // Stands for lava destroyed in this turn. The first pass uses the flag up without spreading, so
  // the second pass, with the same reaction, is free to spread.
  LavaChip::crushed = true;
  EXPECT_EQ(RunPass(reaction.React()), ReactionResult::Complete);
  EXPECT_FALSE(LavaChip::crushed);
  EXPECT_THAT(ChipsOf<LavaChip>(), ElementsAre(int2{1, 1}));

  EXPECT_EQ(RunPass(reaction.React()), ReactionResult::Gravity);
  auto lava = ChipsOf<LavaChip>();
  ASSERT_EQ(lava.size(), 2u);
  // ChipsOf lists slots in board order, so the new lava may come before or after the one at (1,
  // 1).
  int2 spread = lava[0] == int2{1, 1} ? lava[1] : lava[0];
  EXPECT_EQ(spread.FourSideDistanceTo({1, 1}), 1) << "only onto a straight neighbour";
  EXPECT_EQ(Slot::all().order().size(), 9u);
  int plain = 0;
  for (Slot* s : Slot::all())
    if (s->chip() && dynamic_cast<SimpleChip*>(s->chip())) ++plain;
  // The board text gives eight plain chips around the empty centre; the spread replaces one, which
  // leaves 7.
  EXPECT_EQ(plain, 7) << "the chip it took is gone";
}

TEST_F(ChipReactionsTest, LavaSpreadsOnlyOntoOpenDestroyableChips) {
  // Around the lava at (1, 1): a hole at (0, 1), an empty slot at (2, 1), ice over the chip at
  // (1, 2), more lava at (1, 0) whose own neighbours are a stone (0, 0) and a chip (2, 0).
  Board({"gbg", "#..", ".gr"});
  // Rows are written from the top: "gbg" is y = 2, "#.." is y = 1 and ".gr" is y = 0.
  Put<LavaChip>("Lava", {1, 1});
  Put<Ice>("Ice", {1, 2});
  At({1, 0})->chip()->Kill();
  Put<LavaChip>("Lava", {1, 0});
  Put<StoneChip>("Stone", {0, 0});
  EXPECT_THAT(Positions(LavaChipReaction::Candidates()), ElementsAre(int2{2, 0}, int2{0, 0}));
  // With the stone and the chip gone, both lavas border only a hole, empty slots, ice or each
  // other, so the pass finds nothing to take.
  for (Slot* s : LavaChipReaction::Candidates()) s->chip()->Kill();
  LavaChipReaction reaction;
  EXPECT_EQ(RunPass(reaction.React()), ReactionResult::Complete);
  EXPECT_EQ(ChipsOf<LavaChip>().size(), 2u);
}

TEST_F(ChipReactionsTest, TheSessionsReactionsComeByPriorityWithTheirKinds) {
  Board({"..."});
  struct Row {
    std::string name;
    int priority;
    ReactionType type;
  };
  std::vector<Row> rows;
  for (Reaction* r : Reaction::GetReactions()) {
    std::string name = dynamic_cast<LavaChipReaction*>(r)                     ? "Lava"
                       : dynamic_cast<IceReaction*>(r)                        ? "Ice"
                       : dynamic_cast<DynamiteReaction*>(r)                   ? "Dynamite"
                       : dynamic_cast<RocketChip::RocketChipStackCleaner*>(r) ? "Rockets"
                                                                              : "other";
    // Other registered reactions are dropped, so adding one elsewhere does not shift the rows
    // checked below.
    if (name != "other") rows.push_back({name, r->GetPriority(), r->GetReactionType()});
  }
  ASSERT_EQ(rows.size(), 4u);
  std::vector<std::string> order;
  for (auto& row : rows) order.push_back(row.name);
  // Lava and the rocket reservations share priority 0: the registry's order decides.
  EXPECT_THAT(order, ElementsAre("Rockets", "Lava", "Ice", "Dynamite"));
  EXPECT_EQ(rows[1].priority, 0);
  EXPECT_EQ(rows[1].type, ReactionType::Move);
  EXPECT_EQ(rows[2].priority, 1);
  EXPECT_EQ(rows[2].type, ReactionType::Move);
  EXPECT_EQ(rows[3].priority, 200);
  EXPECT_EQ(rows[3].type, ReactionType::Move);
}

}  // namespace
}  // namespace chipfall::test

// The piece counter of the flood, ingredient, collection and gummy-bear goals: what it reads and
// when it is ticked off, also when a goal has overshot its target.
#include "goals/piece_counter.h"

#include <gtest/gtest.h>

#include "framework/content.h"

namespace chipfall::test {
namespace {

TEST(PieceCounterTest, ReadsWhatIsLeftNeverBelowZeroAndIsDoneOnceNothingIs) {
  Template buoy;
  buoy.name = "LifeBuoy";
  const Template* piece = &buoy;
  struct Case {
    int left;
    int count;
    const char* text;
    bool done;
  };
  // More ingredients out than the target asked for leave the count below zero.
  for (const Case& c : {Case{5, 5, "5", false}, Case{1, 1, "1", false}, Case{0, 0, "0", true},
                        Case{-3, 0, "0", true}}) {
    SCOPED_TRACE(c.left);
    GoalCounter g = PieceCounter(piece, c.left);
    EXPECT_EQ(g.icon, GoalCounter::Icon::Piece);
    EXPECT_EQ(g.target, piece);
    EXPECT_EQ(g.count, c.count);
    EXPECT_EQ(g.text, c.text);
    EXPECT_EQ(g.done, c.done);
  }
}

}  // namespace
}  // namespace chipfall::test

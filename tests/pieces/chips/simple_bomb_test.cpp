// Square bombs: which slots the coloured and the colourless blast hit, together and when.
#include "pieces/chips/simple_bomb.h"

#include <gmock/gmock.h>

#include "board/hit_context.h"
#include "pieces/board_fixture.h"
#include "pieces/chips/gray_bomb.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;

class SquareBombTest : public PieceBoardTest {
 protected:
  void SetUp() override {
    PieceBoardTest::SetUp();
    AddTemplate<SimpleBomb>("SquareBomb");
    AddTemplate<GrayBomb>("GrayBomb");
  }
};

TEST_F(SquareBombTest, CornerBombHitsItsSlotAndTheThreeNeighboursAsOneGroup) {
  MakeBoard(3, 3);
  int announced = 0;
  Project::onHitSolution.Add([&](const HitContextPtr&) { ++announced; });
  Place<SimpleBomb>("SquareBomb", {0, 0})->Explode();
  Frames(20);

  auto hits = BlastHits();
  ASSERT_EQ(hits.size(), 4u);
  // Own slot first, then Right, TopRight, Top.
  EXPECT_THAT(Positions(hits), ElementsAre(int2{0, 0}, int2{1, 0}, int2{1, 1}, int2{0, 1}));
  for (auto& h : hits) {
    EXPECT_EQ(h.context, hits[0].context);
    EXPECT_EQ(h.time, hits[0].time);
  }
  EXPECT_THAT(Positions(hits[0].context->group),
              ElementsAre(int2{0, 0}, int2{1, 0}, int2{1, 1}, int2{0, 1}));
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(Slot::all().Get({0, 0})->chip(), nullptr);
}

TEST_F(SquareBombTest, ChainedSquareBombsBothGoOff) {
  MakeBoard(5, 1);
  auto* first = Place<SimpleBomb>("SquareBomb", {0, 0});
  Place<SimpleBomb>("SquareBomb", {1, 0});
  first->Explode();
  Frames(20);

  // The first blast covers (0, 0) and (1, 0); the second one, set off by it, reaches (2, 0).
  EXPECT_THAT(Positions(BlastHits()),
              ElementsAre(int2{0, 0}, int2{1, 0}, int2{1, 0}, int2{2, 0}, int2{0, 0}));
  EXPECT_EQ(Slot::all().Get({1, 0})->chip(), nullptr);
}

TEST_F(SquareBombTest, GrayBombHitsOnlyTheNeighboursAfterItsPause) {
  MakeBoard(3, 3);
  Place<GrayBomb>("GrayBomb", {1, 1})->Explode();
  double start = GameTime::time();
  Frames(30);

  auto hits = BlastHits();
  EXPECT_THAT(Positions(hits), ElementsAre(int2{2, 1}, int2{2, 2}, int2{1, 2}, int2{0, 2},
                                           int2{0, 1}, int2{0, 0}, int2{1, 0}, int2{2, 0}));
  ASSERT_FALSE(hits.empty());
  // One frame before the destroying steps, their 0.05 s lead-in, then the bomb's own 0.1 s.
  EXPECT_GE(hits[0].time - start, 0.15);
  EXPECT_EQ(hits[0].context->group.size(), 8u);
  for (auto& h : hits) EXPECT_EQ(h.context, hits[0].context);
}

TEST_F(SquareBombTest, GrayBombAtTheEdgeSkipsMissingSlots) {
  MakeBoard(3, 2, {{1, 1}});
  Place<GrayBomb>("GrayBomb", {0, 0})->Explode();
  Frames(30);
  EXPECT_THAT(Positions(BlastHits()), ElementsAre(int2{1, 0}, int2{0, 1}));
}

TEST_F(SquareBombTest, ExplodingTwiceBlastsOnce) {
  MakeBoard(3, 3);
  auto* bomb = Place<SimpleBomb>("SquareBomb", {1, 1});
  bomb->Explode();
  bomb->Explode();
  Frames(20);
  // Nine slots, each hit once by the single blast (the own slot's hit is the blast's).
  EXPECT_EQ(BlastHits().size(), 9u);
}

}  // namespace
}  // namespace chipfall::test

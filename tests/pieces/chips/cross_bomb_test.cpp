// Line bombs: rays struck one distance per wave, thick rays, holes, chains and the hold.
#include "pieces/chips/cross_bomb.h"

#include <gmock/gmock.h>

#include <map>

#include "board/hit_context.h"
#include "board/slot_content.h"
#include "pieces/board_fixture.h"
#include "pieces/chips/simple_bomb.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

/// The blast hits grouped into waves by the time they happened.
std::vector<std::vector<int2>> Waves(const std::vector<HitRecord>& hits) {
  std::vector<std::vector<int2>> waves;
  double last = -1;
  for (auto& h : hits) {
    // Times are compared exactly: hits logged in the same frame read the same clock value, so any
    // difference starts a new wave.
    if (waves.empty() || h.time != last) waves.emplace_back();
    waves.back().push_back(h.position);
    last = h.time;
  }
  return waves;
}

// Gives one time per wave, split by the same rule as Waves(), so entry i here belongs to wave i
// there.
std::vector<double> WaveTimes(const std::vector<HitRecord>& hits) {
  std::vector<double> times;
  for (auto& h : hits)
    if (times.empty() || times.back() != h.time) times.push_back(h.time);
  return times;
}

class LineBombTest : public PieceBoardTest {
 protected:
  void SetUp() override {
    PieceBoardTest::SetUp();
    AddTemplate<CrossBomb>("LineBombH", [](CrossBomb& b) { b.left = b.right = true; });
    // Two thick rays at a right angle; with an offset of 1 each ray also covers the row or column
    // on either side, so the two overlap near the corner.
    AddTemplate<CrossBomb>("ThickCorner", [](CrossBomb& b) {
      b.top = b.right = true;
      b.offset = 1;
    });
    AddTemplate<CrossBomb>("Dud");
    AddTemplate<CrossGrayBomb>(
        "CrossGrayBomb", [](CrossGrayBomb& b) { b.top = b.bottom = b.left = b.right = true; });
    AddTemplate<SimpleBomb>("SquareBomb");
    // The callback captures this fixture; the base TearDown clears the project's delegates before
    // the fixture goes away.
    Project::onSlotContentDestroyed.Add(
        [this](ISlotContent* piece) { destroyedAt[piece] = GameTime::time(); });
  }
  // Keyed by address and never dereferenced, so a lookup still works after the piece has left the
  // board.
  std::map<ISlotContent*, double> destroyedAt;
};

// From x = 2 on a board 9 wide, the right ray reaches x = 8 at distance 6 and the left ray x = 0
// at distance 2, which makes six waves with two cells in the first two and one in the rest.
TEST_F(LineBombTest, HorizontalBombInTheThirdColumnStrikesDistanceByDistance) {
  MakeBoard(9, 3);
  auto* bomb = Place<CrossBomb>("LineBombH", {2, 1});
  bomb->Explode();
  Frames(120);

  auto hits = BlastHits();
  EXPECT_THAT(Waves(hits), ElementsAre(ElementsAre(int2{3, 1}, int2{1, 1}),  // Right before Left
                                       ElementsAre(int2{4, 1}, int2{0, 1}),
                                       ElementsAre(int2{5, 1}),  // the left ray has left the area
                                       ElementsAre(int2{6, 1}), ElementsAre(int2{7, 1}),
                                       ElementsAre(int2{8, 1})));
  auto times = WaveTimes(hits);
  ASSERT_EQ(times.size(), 6u);
  const double frame = kHeadlessFrame + 1e-9;
  for (size_t i = 1; i < times.size(); ++i) {
    // A wait ends on a frame boundary, so a gap may exceed 0.06 s by up to one frame but may not
    // fall short; 1e-9 absorbs rounding.
    EXPECT_GE(times[i] - times[i - 1], 0.06 - 1e-9) << "wave " << i + 1;
    EXPECT_LE(times[i] - times[i - 1], 0.06 + frame) << "wave " << i + 1;
  }
  // A seventh wave drops the right ray; each of the last two waves is followed by its wait.
  ASSERT_TRUE(destroyedAt.count(bomb));
  EXPECT_GE(destroyedAt[bomb] - times.back(), 0.12 - 1e-9);
  EXPECT_LE(destroyedAt[bomb] - times.back(), 0.12 + 2 * frame);

  // One context for the whole blast: the own slot, then the cells in the order planned.
  for (auto& h : hits) EXPECT_EQ(h.context, hits[0].context);
  // The bomb's own slot leads the group although no blast hit is logged for it, so the group has
  // nine entries against eight hits.
  EXPECT_THAT(Positions(hits[0].context->group),
              ElementsAre(int2{2, 1}, int2{3, 1}, int2{1, 1}, int2{4, 1}, int2{0, 1}, int2{5, 1},
                          int2{6, 1}, int2{7, 1}, int2{8, 1}));
}

TEST_F(LineBombTest, ThickRaysHitACellCoveredTwiceOnlyOnceAndPassOverHoles) {
  // A hole in the middle of the right ray.
  MakeBoard(5, 5, {{4, 2}});
  Place<CrossBomb>("ThickCorner", {2, 2})->Explode();
  Frames(120);

  auto hits = BlastHits();
  // (3, 3) lies on the edge of both rays at distance 1 yet is listed once. The hole at (4, 2) gets
  // no hit, while its neighbours (4, 1) and (4, 3) still do.
  std::vector<int2> expected{{3, 2}, {3, 1}, {3, 3}, {2, 3}, {1, 3},   // distance 1
                             {4, 1}, {4, 3}, {2, 4}, {3, 4}, {1, 4}};  // distance 2
  EXPECT_THAT(Positions(hits), UnorderedElementsAreArray(expected));
  ASSERT_FALSE(hits.empty());
  auto& group = hits[0].context->group;
  EXPECT_EQ(group.size(), expected.size() + 1);  // distinct, with the bomb's own slot first
  EXPECT_EQ(group.front()->position, (int2{2, 2}));
}

TEST_F(LineBombTest, RaysStopAtTheActiveAreaNotAtTheLastSlot) {
  MakeBoard(6, 1);
  SessionInfo::current->_activeArea = area({0, 0}, {4, 1});
  // The active slots were worked out for the whole field, so they are recalculated after the area
  // shrinks to x = 0 to 3. Slots 4 and 5 still exist but must stay unhit.
  Slot::CalculateActiveSlots();
  Place<CrossBomb>("LineBombH", {1, 0})->Explode();
  Frames(120);
  EXPECT_THAT(Waves(BlastHits()),
              ElementsAre(ElementsAre(int2{2, 0}, int2{0, 0}), ElementsAre(int2{3, 0})));
}

TEST_F(LineBombTest, ARayThatMeetsASecondBombStartsItAtThatWave) {
  MakeBoard(9, 3);
  auto* line = Place<CrossBomb>("LineBombH", {0, 1});
  auto* square = Place<SimpleBomb>("SquareBomb", {3, 1});
  line->Explode();
  Frames(120);

  auto hits = BlastHits();
  ASSERT_FALSE(hits.empty());
  HitContextPtr lineContext = hits[0].context;
  double reached = -1, squareFirst = -1, lineLast = -1;
  for (auto& h : hits) {
    // Each blast has its own context, which tells the line bomb's hits from the square bomb's even
    // where their cells overlap.
    if (h.context == lineContext) {
      if (h.position == int2{3, 1}) reached = h.time;
      lineLast = h.time;
    } else if (squareFirst < 0) {
      squareFirst = h.time;
    }
  }
  ASSERT_GE(reached, 0);
  ASSERT_GE(squareFirst, 0) << "the second bomb never went off";
  EXPECT_TRUE(destroyedAt.count(square));
  // It starts in the third wave (one frame and 0.05 s before its blast) ...
  EXPECT_GE(squareFirst - reached, 0.05);
  EXPECT_LE(squareFirst - reached, 0.05 + 3 * kHeadlessFrame);
  // ... while the first bomb's waves go on.
  EXPECT_LT(squareFirst, lineLast);
  // The ray from x = 0 needs eight waves to reach x = 8, and the square bomb's blast is over well
  // before that.
  EXPECT_THAT(Waves(hits).back(), ElementsAre(int2{8, 1}));
}

TEST_F(LineBombTest, BombBornInThisMatchStepIsNotSetOffByItsRays) {
  MakeBoard(5, 1);
  NamedRule rule("MatchSwapRule");
  // Equal matchDate and birthDate mark the second bomb as made in the current match step, which is
  // what spares it from the ray passing over x = 2.
  rule.matchDate = 3;
  SessionInfo::current->rule = &rule;
  auto* line = Place<CrossBomb>("LineBombH", {0, 0});
  auto* fresh = Place<SimpleBomb>("SquareBomb", {2, 0});
  fresh->birthDate = 3;
  line->Explode();
  Frames(60);
  EXPECT_FALSE(fresh->destroying());
  EXPECT_EQ(Slot::all().Get({2, 0})->chip(), fresh);
  // The session holds a plain pointer to the local rule and outlives this test body, so the
  // pointer is cleared before the rule is destroyed.
  SessionInfo::current->rule = nullptr;
}

TEST_F(LineBombTest, BombWithoutDirectionsOnlyWaitsForItsAnimation) {
  MakeBoard(3, 3);
  auto* dud = Place<CrossBomb>("Dud", {1, 1});
  dud->Explode();
  Frames(20);
  EXPECT_TRUE(BlastHits().empty());
  EXPECT_TRUE(destroyedAt.count(dud));
}

TEST_F(LineBombTest, AnimatingHoldsTheFirstWave) {
  MakeBoard(3, 3);
  auto* bomb = Place<CrossGrayBomb>("CrossGrayBomb", {1, 1});
  // Set before Explode() so that the hold is already in force when the destroying steps begin.
  bomb->animating = true;
  bomb->Explode();
  Frames(30);
  EXPECT_TRUE(BlastHits().empty());
  bomb->animating = false;
  Frames(30);
  EXPECT_THAT(Waves(BlastHits()).front(),
              ElementsAre(int2{2, 1}, int2{1, 2}, int2{0, 1}, int2{1, 0}));
}

// The flags are set in a different order from the expected list, so the order must come from
// Sides() itself. No board is needed, as only the pattern is read.
TEST(LineBombPattern, SidesComeInTheirFixedOrder) {
  CrossBomb bomb;
  bomb.left = bomb.topLeft = bomb.top = bomb.bottomRight = true;
  EXPECT_THAT(bomb.Sides(), ElementsAre(Side::Top, Side::BottomRight, Side::Left, Side::TopLeft));
  EXPECT_TRUE(CrossGrayBomb{}.Sides().empty());
}

}  // namespace
}  // namespace chipfall::test

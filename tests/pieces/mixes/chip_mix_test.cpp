// Bomb mixes through the player's swap: the pair lookup, the square blast's rings, the mixable
// mix's choice of logic, and what the two swapped chips never do.
#include "pieces/mixes/chip_mix.h"

#include <gmock/gmock.h>

#include "board/score_effect.h"
#include "pieces/effects/particle_effect.h"
#include "pieces/remote/remote_board.h"
#include "platform/log.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Follows bomb mixes from the player's swap to their end, frame by frame. A test registers a pair
// with AddMix, places two bombs side by side and calls Swap; the rule slides the dragged bomb,
// removes both and runs the mix named in the entry. A big explosion locks gravity while it lives,
// and the move is spent once it has gone, so what a test sees depends on how many frames it has
// run. Some tests skip the swap and call FindMix, Prepare or Explode directly.
class ChipMixTest : public RemoteBoardTest {
 protected:
  /// Swaps the chip at `from` onto its neighbour through the rule, as the player does.
  void Swap(int2 from, int2 to) {
    Play(PlayingMode::Wait);
    // This only starts the routine; the caller must run Frames before the slide, the blast or the
    // spent move can be seen.
    Scheduler::Start(rule()->SwapByPlayerRoutine(At(from), At(to)));
  }
};

TEST_F(ChipMixTest, ThePairIsFoundInEitherOrderAndTheFirstEntryWins) {
  Board({"rg"});
  AddMix("SquareBomb", "LineBombH", "BigExplosion");
  // The same pair in the opposite order but with another mix, so the name found below tells which
  // entry won.
  AddMix("LineBombH", "SquareBomb", "MixableMix");
  auto* square = Place<SimpleBomb>("SquareBomb", {0, 0});
  auto* line = Place<CrossBomb>("LineBombH", {1, 0});
  ASSERT_NE(rule()->FindMix(square, line), nullptr);
  EXPECT_EQ(rule()->FindMix(square, line), rule()->FindMix(line, square));
  EXPECT_EQ(rule()->FindMix(line, square)->mix.name, "BigExplosion");
  // No entry pairs a square bomb with itself, and half a match is not enough.
  EXPECT_EQ(rule()->FindMix(square, square), nullptr);
}

TEST_F(ChipMixTest, TwoSquareBombsHitBothRingsAroundTheSlotDroppedOnThenShowTheirScore) {
  Board({"rgbyprg", "gbyprgb", "byprgby", "yprgbyp", "prgbypr", "rgbyprg", "gbyprgb"});
  AddMix("SquareBomb", "SquareBomb", "BigExplosion");
  Place<SimpleBomb>("SquareBomb", {2, 3}, ItemColor::Red);
  Place<SimpleBomb>("SquareBomb", {3, 3}, ItemColor::Blue);
  int announced = 0;
  Project::onSlotContentPrepareToDestroy.Add([&](ISlotContent* p) {
    if (p->name == "SquareBomb") ++announced;
  });
  int moves = session().GetMovesCount();
  Swap({2, 3}, {3, 3});
  // The dragged bomb slides for the swap's duration; then both bombs are gone and the mix works.
  Frames(14);
  EXPECT_EQ(At({2, 3})->chip(), nullptr);
  EXPECT_EQ(At({3, 3})->chip(), nullptr);
  Frames(30);

  auto blast = BlastHits();
  // The inner ring has 8 slots and the outer 25 - 9 = 16, together 24; the 7 by 7 board holds both
  // rings whole around (3, 3). Stopping here on another size also protects the split into first
  // and second below.
  ASSERT_EQ(blast.size(), 24u);
  std::vector<int2> ring1, ring2;
  // The rings are gathered in the order of Slot::allActive and compared in order, so the blast
  // must hit each ring in that same order, inner ring first.
  for (Slot* s : Slot::allActive()) {
    int d = s->position.EightSideDistanceTo({3, 3});
    if (d == 1) ring1.push_back(s->position);
    if (d == 2) ring2.push_back(s->position);
  }
  std::vector<HitRecord> first(blast.begin(), blast.begin() + 8);
  std::vector<HitRecord> second(blast.begin() + 8, blast.end());
  EXPECT_THAT(Positions(first), ElementsAreArray(ring1));
  EXPECT_THAT(Positions(second), ElementsAreArray(ring2));
  // The outer ring follows a tenth of a second after the inner one; the tolerance allows for time
  // moving in whole frames.
  EXPECT_NEAR(second[0].time - first[0].time, 0.1, 0.02);
  // The swap's own hit reached the two bomb slots once each; the blast never hits the centre.
  int centreHits = 0;
  for (auto& h : HitProbe::log) centreHits += h.position == int2{3, 3};
  EXPECT_EQ(centreHits, 1);
  bool scored = false;
  for (auto& e : ScoreEffect::Active())
    if (e.score == 6 && e.scale == 2.0f && e.position == At({3, 3})->worldPosition()) scored = true;
  EXPECT_TRUE(scored);
  // Never announced as destroyed, so no goal counts them; the move is spent once the mix is gone.
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(session().GetMovesCount(), moves - 1);
  EXPECT_TRUE(rule()->mixTrick);
}

TEST_F(ChipMixTest, TheMoveIsSpentOnlyAfterTheMixHasGone) {
  Board({"rgbyp", "gbypr", "byprg"});
  AddMix("SquareBomb", "SquareBomb", "BigExplosion");
  Place<SimpleBomb>("SquareBomb", {1, 1});
  Place<SimpleBomb>("SquareBomb", {2, 1});
  int moves = session().GetMovesCount();
  Swap({1, 1}, {2, 1});
  Frames(14);
  // At 14 frames the mix is alive, gravity is locked and the move is still unspent; 20 frames
  // later the mix is gone and the count has dropped by one.
  ASSERT_EQ(ILiveContent::Count<BigExplosionMix>(), 1u);
  EXPECT_EQ(session().GetMovesCount(), moves);
  EXPECT_FALSE(GravityLockers::Empty());
  Frames(20);
  EXPECT_EQ(ILiveContent::Count<BigExplosionMix>(), 0u);
  EXPECT_EQ(session().GetMovesCount(), moves - 1);
}

TEST_F(ChipMixTest, TheHigherPriorityRunsItsLogicAndTheChipDroppedOnWinsATie) {
  struct Case {
    int draggedPriority, droppedPriority;
    /// The colour struck: the colour bomb whose logic ran strikes its own.
    ItemColor struck;
  };
  // With priorities 2 and 1 the dragged red bomb runs, with 1 and 2 the dropped blue one, and at 1
  // and 1 the tie goes to the dropped blue one.
  for (Case c :
       {Case{2, 1, ItemColor::Red}, Case{1, 2, ItemColor::Blue}, Case{1, 1, ItemColor::Blue}}) {
    // Both priorities go into one number for the failure message: 2 and 1 show as 21.
    SCOPED_TRACE(c.draggedPriority * 10 + c.droppedPriority);
    Board({"rgbr", "gbrb", "r..g"});
    AddMix("ColorBomb", "ColorBomb", "MixableMix");
    Content::GetTemplate<ColoredNodeBomb>("ColorBomb")->mixingPriority = 0;
    auto* dragged = Place<ColoredNodeBomb>("ColorBomb", {1, 0}, ItemColor::Red);
    auto* dropped = Place<ColoredNodeBomb>("ColorBomb", {2, 0}, ItemColor::Blue);
    dragged->mixingPriority = c.draggedPriority;
    dropped->mixingPriority = c.droppedPriority;
    // The logic that runs decides its target colour: a colour bomb strikes its own.
    IMixableChipMix mix;
    // Prepare is called by hand, without a swap, so the choice of logic is tested apart from
    // sliding and timing.
    mix.Prepare(dragged, dropped);
    ASSERT_TRUE(mix.logic);
    NodeBomb* ran = c.struck == ItemColor::Red ? static_cast<NodeBomb*>(dragged) : dropped;
    // One step of the logic is enough for the chosen bomb to set its target colour; the other
    // bomb's Unknown shows that its logic did not run.
    mix.logic.Resume();
    EXPECT_EQ(ran->targetColor, c.struck);
    NodeBomb* other = ran == dragged ? static_cast<NodeBomb*>(dropped) : dragged;
    EXPECT_EQ(other->targetColor, ItemColor::Unknown);
    NextCase();
  }
}

TEST_F(ChipMixTest, AMixableMixOfTwoChipsThatCannotMixIsLoggedAndDoesNothing) {
  Board({"rgbyp", "gbypr", "byprg"});
  AddMix("SquareBomb", "LineBombH", "MixableMix");
  Place<SimpleBomb>("SquareBomb", {1, 1});
  Place<CrossBomb>("LineBombH", {2, 1});
  // The capture has to exist before the swap so that the error logged during the mix is caught.
  LogCapture log;
  int moves = session().GetMovesCount();
  Swap({1, 1}, {2, 1});
  Frames(30);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("one of mixed chips must implement IMixable", LogLevel::Error));
  EXPECT_THAT(BlastHits(), IsEmpty());
  EXPECT_TRUE(GravityLockers::Empty());
  // The failed mix still costs the move, and gravity is free again, so the game can go on.
  EXPECT_EQ(session().GetMovesCount(), moves - 1);
}

TEST_F(ChipMixTest, AMixKilledBeforeItsEndLetsTheBoardGo) {
  Board({"rgbyp", "gbypr", "byprg"});
  AddMix("SquareBomb", "SquareBomb", "BigExplosion");
  Place<SimpleBomb>("SquareBomb", {1, 1});
  Place<SimpleBomb>("SquareBomb", {2, 1});
  Swap({1, 1}, {2, 1});
  Frames(14);
  auto mixes = ILiveContent::GetAll<BigExplosionMix>();
  ASSERT_EQ(mixes.size(), 1u);
  ASSERT_TRUE(GravityLockers::Contains(mixes[0]));
  // The mix is stopped while it holds the gravity lock, so Kill itself has to release it;
  // otherwise the board would keep waiting for a mix that is gone.
  mixes[0]->Kill();
  EXPECT_FALSE(GravityLockers::Contains(mixes[0]));
}

TEST_F(ChipMixTest, ABombsDestroyingEffectPlaysTintedWithItsColour) {
  AddTemplate<ParticleEffect>("Burst", [](ParticleEffect& e) { e.duration = 0.3f; });
  // The effect is set on the template before the bomb is placed, so the placed bomb is made with
  // it.
  Content::GetTemplate<SimpleBomb>("SquareBomb")->destroyingEffect = TemplateRef("Burst");
  Board({"rgb", "gbr", "brg"});
  Play(PlayingMode::Matching);
  auto* bomb = Place<SimpleBomb>("SquareBomb", {1, 1}, ItemColor::Blue);
  bomb->Explode();
  Frames(2);
  auto bursts = ILiveContent::GetAll<ParticleEffect>();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_TRUE(bursts[0]->isStarted);
  EXPECT_EQ(bursts[0]->tint, RealColors::Get(ItemColor::Blue));
  // Thirty more frames outlast the effect's 0.3 seconds, after which it must have removed itself.
  Frames(30);
  EXPECT_EQ(ILiveContent::Count<ParticleEffect>(), 0u);
}

}  // namespace
}  // namespace chipfall::test

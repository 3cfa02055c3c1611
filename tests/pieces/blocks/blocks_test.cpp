// Blocks on crafted boards: what cracks ice and peels sandwiches, locks, walls and shells.
#include <gmock/gmock.h>

#include "pieces/block_board.h"
#include "pieces/chips/cross_bomb.h"
#include "platform/class_reset.h"

namespace chipfall::test {
namespace {

// Places blocks on small boards written as rows of letters, top row first, and hits them by a
// match, by a bomb's ray or by a direct call to Hit. The tests then look at the layers left, the
// value the hit returned, and what remains in the slot. Matches and rays take effect over several
// frames, so those results are read only after frames have run. How a hit arrives matters: a match
// beside a block counts once however many slots touch it, while a blast counts for each slot it
// covers.
class BlocksTest : public BlockBoardTest {
 protected:
  // Finds the matches on the board as it stands, starts the routine that resolves them, and runs
  // 40 frames so that pieces on their way out are gone before the checks. The mode is set to
  // matching first.
  void Resolve() {
    Play(PlayingMode::Matching);
    rule()->StartRoutine(rule()->MatchSolutions(rule()->FindSolutions()));
    Frames(40);
  }
  static ISlotContent* BlockAt(int2 p) { return At(p)->block; }
};

// The ice holds the green chip at (1, 0); the red row above it is a ready match.
const std::vector<std::string> kIceRows = {"gbg", "rrr", "bgy"};

TEST_F(BlocksTest, AMatchNextToIceCracksItAndFreesTheChipInside) {
  Board(kIceRows);
  Put<Ice>("Ice", {1, 0});
  Resolve();
  EXPECT_EQ(BlockAt({1, 0}), nullptr);
  EXPECT_TRUE(Ice::crushed);
  ASSERT_NE(At({1, 0})->chip(), nullptr);
  // The block is gone but its chip is not: the green one from the board's rows is still in the
  // slot.
  EXPECT_EQ(At({1, 0})->chip()->colorOr(), ItemColor::Green);
}

TEST_F(BlocksTest, ChipsABlastDestroysNextToIceLeaveItWhole) {
  Board(kIceRows);
  Put<Ice>("Ice", {1, 0});
  // A horizontal line bomb at the left end of the red row: its ray destroys (1, 1) and (2, 1).
  Place<CrossBomb>("LineBombH", {0, 1})->Explode();
  Frames(60);
  EXPECT_EQ(At({1, 1})->chip(), nullptr);
  ASSERT_NE(BlockAt({1, 0}), nullptr);
  // A block that is breaking can still sit in its slot, so its presence alone would not prove that
  // it is whole.
  EXPECT_FALSE(BlockAt({1, 0})->destroying());
  EXPECT_FALSE(Ice::crushed);
}

TEST_F(BlocksTest, ARayThroughItsOwnSlotBreaksTheIceAndSparesTheChip) {
  Board(kIceRows);
  Put<Ice>("Ice", {1, 0});
  // This bomb stands in the ice's own row, so the ray passes through the slot itself and not
  // beside it.
  Place<CrossBomb>("LineBombH", {0, 0})->Explode();
  Frames(60);
  EXPECT_EQ(BlockAt({1, 0}), nullptr);
  ASSERT_NE(At({1, 0})->chip(), nullptr) << "the block took the hit for its chip";
}

TEST_F(BlocksTest, AMatchTouchingASandwichTwiceTakesOneLayer) {
  // An L of five around (1, 1): it touches the sandwich at (0, 1) and at (1, 2).
  Board({"rrr", "r.g", "rgb"});
  auto* s = PutLayered<Sandwich>("Sandwich", {1, 1}, 3);
  Resolve();
  // Two chips of the match touch the sandwich, yet 3 becomes 2 and not 1.
  EXPECT_EQ(s->layer(), 2);
  EXPECT_EQ(BlockAt({1, 1}), s);
}

TEST_F(BlocksTest, SandwichLayersPeelOneAHitAndTheLastPaysThree) {
  Board({"..."});
  auto* s = PutLayered<Sandwich>("Sandwich", {1, 0}, 2);
  EXPECT_EQ(At({1, 0})->Hit(HitContext::Make(HitReason::BombExplosion)), 1);
  EXPECT_EQ(s->layer(), 1);
  // The hit that takes the last layer returns 3, where the one before it returned 1.
  EXPECT_EQ(At({1, 0})->Hit(HitContext::Make(HitReason::BombExplosion)), 3);
  EXPECT_TRUE(s->destroying());
  // A hit on a sandwich already going counts nothing and leaves the count at 0.
  EXPECT_EQ(At({1, 0})->Hit(HitContext::Make(HitReason::BombExplosion)), 0);
  EXPECT_EQ(s->layer(), 0);
  Frames(30);
  EXPECT_EQ(BlockAt({1, 0}), nullptr);
}

TEST_F(BlocksTest, AnUndeadBlockerTakesEveryHitAndTheRayGoesOn) {
  Board({"rgb"});
  auto* wall = Put<UndeadBlocker>("UndeadBlocker", {1, 0});
  Place<CrossBomb>("LineBombH", {0, 0})->Explode();
  Frames(60);
  EXPECT_EQ(BlockAt({1, 0}), wall);
  EXPECT_EQ(At({2, 0})->chip(), nullptr) << "the ray passed the wall";
}

TEST_F(BlocksTest, ALockLosesALayerAHitScoresEachAndOpensOnItsChip) {
  Board({"rgb"});
  session().SetPlaying(true);
  auto* lock = PutLayered<LockBlock>("LockBlock", {1, 0}, 2);
  EXPECT_EQ(At({1, 0})->Hit(HitContext::Make(HitReason::BombExplosion)), 1);
  EXPECT_EQ(lock->layer(), 1);
  EXPECT_EQ(session().GetScore(), 1) << "a layer adds a point";
  // Unlike the sandwich, the lock returns 1 for its last layer as well.
  EXPECT_EQ(At({1, 0})->Hit(HitContext::Make(HitReason::BombExplosion)), 1);
  Frames(30);
  EXPECT_EQ(BlockAt({1, 0}), nullptr);
  ASSERT_NE(At({1, 0})->chip(), nullptr);
  EXPECT_TRUE(At({1, 0})->gravity);
}

TEST_F(BlocksTest, ALockWithAPendingChainDealsItsDamageAtOnce) {
  Board({"rgbyr"});
  auto* lock = PutLayered<LockBlock>("LockBlock", {2, 0}, 5);
  lock->OnPress();
  std::vector<Slot*> chain{At({0, 0}), At({1, 0}), At({3, 0})};
  // Releasing a chain of three slots stores 3 as the pending damage. The next hit takes it all at
  // once, 5 - 3 = 2 layers left, and sets it back to 0 so that it cannot count twice.
  Project::onReleaseStack.Raise(chain);
  EXPECT_EQ(lock->damage, 3);
  EXPECT_EQ(At({2, 0})->Hit(HitContext::Make(HitReason::Matching)), 3);
  EXPECT_EQ(lock->layer(), 2);
  EXPECT_EQ(lock->damage, 0);
  // Nothing may leave a lock unable to open: a damage below 0 still takes one layer.
  lock->damage = -4;
  EXPECT_EQ(At({2, 0})->Hit(HitContext::Make(HitReason::Matching)), 1);
  EXPECT_EQ(lock->layer(), 1);
}

TEST_F(BlocksTest, EveryHitOnAShellHandsOutOnePearl) {
  Board({"rgbr", "g..g", "b..b", "ygyg"});
  auto* shell = PutBig<Shell>("Shell", {1, 1});
  // The shell covers two by two slots from (1, 1) to (2, 2). Two neighbours on each of four sides
  // make eight; the diagonal corners do not count.
  EXPECT_EQ(shell->hitterSlots.size(), 8u);
  // A blast over two of its slots: two pearls.
  Blast({{1, 1}, {2, 1}});
  EXPECT_EQ(shell->pearlsGiven, 2);
  int pearls = 0;
  // Counts the pearls lying on the board, so that the shell's own counter is checked against real
  // chips.
  for (Slot* s : Slot::all())
    if (s->chip() && CachedCast<Pearl>(s->chip())) ++pearls;
  EXPECT_EQ(pearls, 2);
  EXPECT_EQ(BlockAt({2, 2}), shell) << "the shell never breaks";
}

TEST_F(BlocksTest, AShellOverChipsTakesThemAwayAndOneOffTheBoardIsLeftOut) {
  Board({"rgb", "gbr", "byg"});
  auto* shell = PutBig<Shell>("Shell", {0, 0});
  for (int2 p : {int2{0, 0}, int2{1, 0}, int2{0, 1}, int2{1, 1}}) {
    EXPECT_EQ(At(p)->block, shell);
    EXPECT_EQ(At(p)->chip(), nullptr) << p.ToString();
  }
  EXPECT_NE(At({2, 2})->chip(), nullptr);
  auto* off = Content::Emit<Shell>("Shell");
  // From (2, 2) the shell would need column 3 and row 3, which a board of three by three does not
  // have. It is killed and takes no slot, not even the one that exists.
  off->BigSetup(At({2, 2}));
  EXPECT_TRUE(off->killed());
  EXPECT_EQ(At({2, 2})->block, nullptr);
}

TEST_F(BlocksTest, AMatchAlongAShellHandsOutOnePearl) {
  Board({"gbg.", "rrr.", "....", "...."});
  auto* shell = PutBig<Shell>("Shell", {0, 0});
  Resolve();
  // The red row touches the shell from above at (0, 2) and (1, 2), but one match gives one pearl.
  EXPECT_EQ(shell->pearlsGiven, 1);
}

TEST_F(BlocksTest, APearlMatchesEveryColour) {
  Board({"r.r", "gbg"});
  auto* pearl = Place<Pearl>("Pearl", {1, 1});
  // Setting a colour has no effect on a pearl: it stays universal and so completes the red row.
  pearl->SetColor(ItemColor::Blue);
  EXPECT_EQ(pearl->color(), ItemColor::Universal);
  Resolve();
  EXPECT_EQ(At({0, 1})->chip(), nullptr);
  EXPECT_EQ(At({1, 1})->chip(), nullptr);
  // The row below has no match of its own and must stay.
  EXPECT_NE(At({1, 0})->chip(), nullptr);
}

}  // namespace
}  // namespace chipfall::test

namespace chipfall::test {
namespace {

TEST(IceCrushedTest, ANewPlayForgetsThatIceWasCrushed) {
  // The flag is static, so it lives on from one board to the next unless something clears it; here
  // that must be the reset for a new play, not the fixture.
  Ice::crushed = true;
  ClassReset::NewPlay();
  EXPECT_FALSE(Ice::crushed);
}

}  // namespace
}  // namespace chipfall::test

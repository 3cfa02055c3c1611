// Rockets: their targets, the reservations that keep two rockets apart, and the rocket mixes.
#include "pieces/remote/rocket_chip.h"

#include <gmock/gmock.h>

#include <set>

#include "pieces/remote/remote_board.h"
#include "platform/class_reset.h"
#include "platform/platform_random.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Checks how rockets choose targets and how reservations keep them from choosing the same one.
// RocketChip::stack is the static list of reserved slots: launches and mixes add to it,
// FindTargets leaves its slots out, and landings, the cleaner reaction and a new play empty it.
// Since it is shared by all rockets, the looping tests call NextCase so that no reservation leaks
// into the next round.
class RocketTest : public RemoteBoardTest {
 protected:
  /// Positions hit with a Matching context that has no group: a rocket's own landing.
  static std::vector<int2> LandingHits() {
    std::vector<int2> out;
    for (auto& h : HitProbe::log)
      if (h.context && h.context->reason == HitReason::Matching && !h.context->hasGroup)
        out.push_back(h.position);
    return out;
  }
};

TEST_F(RocketTest, TwoRocketsLaunchedInOneFrameTakeDifferentTargets) {
  // Every seed: the reservations, not luck, keep them apart.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    PlatformRandom::Seed(seed);
    // The last row is y = 0, so the rockets stand on the two empty slots and the chips at {0, 1}
    // and {1, 1} are the only other pieces: one target for each rocket.
    Board({"rg", ".."});
    Play(PlayingMode::Matching);
    auto* a = Place<RocketChip>("Rocket", {0, 0});
    auto* b = Place<RocketChip>("Rocket", {1, 0});
    a->Explode();
    b->Explode();
    // Long enough for both to have launched, too short for either to land, so both reservations
    // are still held.
    Frames(5);
    ASSERT_EQ(RocketChip::stack.size(), 2u);
    EXPECT_NE(RocketChip::stack[0], RocketChip::stack[1]);
    Frames(150);
    EXPECT_THAT(LandingHits(), UnorderedElementsAre(int2{0, 1}, int2{1, 1}));
    EXPECT_TRUE(RocketChip::stack.empty());
    EXPECT_TRUE(GravityLockers::Empty());
    NextCase();
  }
}

TEST_F(RocketTest, NeverTargetsRocketsDestroyingPiecesOrPiecesBornInThisStep) {
  // Each column but the last is ruled out for its own reason: 0 is the searching rocket, 1 another
  // rocket, 2 is being destroyed and 3 was born in this step. Only {4, 0} remains.
  Board({"rgbyp"});
  auto* rocket = Place<RocketChip>("Rocket", {0, 0});
  Place<RocketChip>("Rocket", {1, 0});
  At({2, 0})->chip()->StartDestroying();
  At({3, 0})->chip()->birthDate = rule()->matchDate;
  auto targets = rocket->FindTargets(true);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].first->position, (int2{4, 0}));
  // A reserved slot is not offered either.
  RocketChip::stack.push_back(At({4, 0}));
  EXPECT_TRUE(rocket->FindTargets(true).empty());
}

TEST_F(RocketTest, ARocketWithNothingToTargetLandsWhereItStands) {
  Board({"."});
  Play(PlayingMode::Matching);
  auto* rocket = Place<RocketChip>("Rocket", {0, 0});
  rocket->Explode();
  Frames(60);
  EXPECT_EQ(At({0, 0})->chip(), nullptr);
  EXPECT_TRUE(GravityLockers::Empty());
}

TEST_F(RocketTest, MixedWithARocketItStrikesAtMostFourPlainChips) {
  struct Case {
    std::vector<std::string> rows;
    size_t strikes;
  };
  // The first board keeps eleven plain chips once the rockets replace two, so the cap of four
  // applies. The second has just r and g, giving two strikes.
  for (const Case& c : {Case{{"rgbyp", "gbypr", "..byp"}, 4u}, Case{{"rg..."}, 2u}}) {
    Board(c.rows);
    Play(PlayingMode::Matching);
    auto* a = Place<RocketChip>("Rocket", {3, 0});
    auto* b = Place<RocketChip>("Rocket", {4, 0});
    Scheduler::Start(a->Mixing(b));
    EXPECT_EQ(ILiveContent::Count<StrikeEffect>(), c.strikes);
    EXPECT_EQ(RocketChip::stack.size(), c.strikes);
    // A set drops repeats, so an equal size proves that no slot was reserved twice.
    std::set<Slot*> distinct(RocketChip::stack.begin(), RocketChip::stack.end());
    EXPECT_EQ(distinct.size(), c.strikes);
    Frames(40);
    EXPECT_EQ(MatchingHits().size(), c.strikes);
    EXPECT_TRUE(RocketChip::stack.empty());
    NextCase();
  }
}

TEST_F(RocketTest, TheCleanerDropsTheReservationsAfterEveryResolution) {
  Board({"rg"});
  RocketChip::stack.push_back(At({0, 0}));
  auto reactions = Reaction::GetReactions();
  // The list may hold other reactions as well, so the cleaner is found by its type.
  auto it = std::find_if(reactions.begin(), reactions.end(), [](Reaction* r) {
    return dynamic_cast<RocketChip::RocketChipStackCleaner*>(r) != nullptr;
  });
  ASSERT_NE(it, reactions.end());
  EXPECT_EQ((*it)->GetReactionType(), ReactionType::Match);
  // No frames are run afterwards, so the cleaner has to do its work as soon as it is started.
  Scheduler::Start((*it)->React());
  EXPECT_TRUE(RocketChip::stack.empty());
}

TEST_F(RocketTest, ANewPlayStartsWithoutReservations) {
  Board({"rg"});
  RocketChip::stack.push_back(At({0, 0}));
  // The list is static and outlives a single game; without this reset it would carry slots of the
  // previous play into the next.
  ClassReset::NewPlay();
  EXPECT_TRUE(RocketChip::stack.empty());
}

}  // namespace
}  // namespace chipfall::test

// Node bombs: the colour they strike, the targets, the planted bombs, and their strikes.
#include "pieces/remote/node_bomb.h"

#include <gmock/gmock.h>

#include "pieces/remote/remote_board.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class NodeBombTest : public RemoteBoardTest {};

struct ColourCase {
  const char* bomb;
  /// The bomb's own colour (for the gray bomb: its target colour).
  ItemColor own;
  ItemColor partner;
  ItemColor struck;
};

TEST_F(NodeBombTest, MixedWithAChipEachKindStrikesItsColour) {
  const ColourCase cases[] = {
      {"ColorBomb", ItemColor::Red, ItemColor::Blue, ItemColor::Red},
      {"NodeBomb", ItemColor::Unknown, ItemColor::Blue, ItemColor::Blue},
      {"GrayNodeBomb", ItemColor::Green, ItemColor::Blue, ItemColor::Green},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.bomb);
    Board({"rgbr", "gbrg", "b.gb"});
    Play(PlayingMode::Matching);
    auto* bomb = Place<NodeBomb>(c.bomb, {1, 0}, c.own);
    IChip* partner = At({0, 0})->chip();
    partner->colored()->SetColor(c.partner);
    std::vector<int2> expected = SlotsOf(c.struck);
    // Neither the partner's slot nor the bomb's own is struck.
    std::erase(expected, int2{0, 0});
    std::erase(expected, int2{1, 0});
    Mix(bomb, partner);

    // Strikes fly for half a second; nothing is hit before they land.
    EXPECT_FALSE(GravityLockers::Empty());
    Frames(25);
    EXPECT_THAT(MatchingHits(), IsEmpty());
    Frames(10);
    EXPECT_THAT(Sorted(MatchingHits()), ElementsAreArray(Sorted(expected)));
    EXPECT_TRUE(GravityLockers::Empty());
    Frames(30);
    NextCase();
  }
}

TEST_F(NodeBombTest, GrayBombNeverMatchesAndStrikesItsTargetWhenHit) {
  Board({"gggr", "rrbg", "b.gb"});
  auto* gray = Place<NodeGrayBomb>("GrayNodeBomb", {1, 0}, ItemColor::Green);
  EXPECT_EQ(gray->color(), ItemColor::Unknown);
  EXPECT_EQ(gray->grayTargetColor, ItemColor::Green);
  std::vector<int2> greens = SlotsOf(ItemColor::Green);
  Play(PlayingMode::Matching);
  gray->Explode();
  Frames(60);
  EXPECT_THAT(Sorted(MatchingHits()), ElementsAreArray(Sorted(greens)));
}

TEST_F(NodeBombTest, TwoNodeBombsStrikeEveryDestructibleSlotButTheirOwn) {
  Board({"rgb", "gbr", "..b"});
  Play(PlayingMode::Matching);
  auto* a = Place<NodeBomb>("NodeBomb", {0, 0});
  auto* b = Place<ColoredNodeBomb>("ColorBomb", {1, 0}, ItemColor::Red);
  Mix(a, b);
  EXPECT_EQ(ILiveContent::Count<StrikeEffect>(), 7u);
  Frames(40);
  std::vector<int2> all;
  for (Slot* s : Slot::allActive())
    if (s->position != int2{0, 0} && s->position != int2{1, 0}) all.push_back(s->position);
  EXPECT_THAT(Sorted(MatchingHits()), ElementsAreArray(Sorted(all)));
  // The strikes hit; they plant nothing (planted node bombs would strike the board again).
  for (Slot* s : Slot::allActive()) {
    if (IChip* c = s->chip(); c && c != a && c != b) {
      EXPECT_EQ(c->name, "SimpleChip");
    }
  }
}

TEST_F(NodeBombTest, MixedWithALineBombPlantsItOnPlainChipsAndSetsItOffLater) {
  Board({"rgr", "gbg", "r.g"});
  Play(PlayingMode::Matching);
  auto* bomb = Place<ColoredNodeBomb>("ColorBomb", {1, 0}, ItemColor::Red);
  auto* line = Place<CrossBomb>("LineBombH", {1, 1}, ItemColor::Blue);
  Mix(bomb, line);
  // The strikes land after 0.5 s: every red plain chip is now a red line bomb.
  Frames(32);
  for (int2 p : {int2{0, 0}, int2{0, 2}, int2{2, 2}}) {
    IChip* chip = At(p)->chip();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->name, "LineBombH") << p.x << "," << p.y;
    EXPECT_EQ(chip->colorOr(), ItemColor::Red);
  }
  EXPECT_THAT(BlastHits(), IsEmpty());
  // 0.3 s later each one goes off with the strikes' own context.
  Frames(25);
  EXPECT_FALSE(BlastHits().empty());
  for (int2 p : {int2{0, 0}, int2{0, 2}, int2{2, 2}}) {
    bool hit = std::any_of(HitProbe::log.begin(), HitProbe::log.end(), [&](const HitRecord& h) {
      return h.position == p && h.context && h.context->reason == HitReason::Matching;
    });
    EXPECT_TRUE(hit) << p.x << "," << p.y;
  }
}

TEST_F(NodeBombTest, StrikesLandEvenWhenTheBombIsGoneAndLockTheBoardUntilThen) {
  Board({"rgr", "gbg", "r.g"});
  Play(PlayingMode::Matching);
  auto* bomb = Place<ColoredNodeBomb>("ColorBomb", {1, 0}, ItemColor::Red);
  Mix(bomb, At({0, 0})->chip());
  bomb->Hide();
  Frames(2);
  EXPECT_FALSE(GravityLockers::Empty());
  Frames(40);
  // The two reds other than the partner's.
  EXPECT_THAT(Sorted(MatchingHits()), ElementsAreArray({int2{0, 2}, int2{2, 2}}));
  EXPECT_TRUE(GravityLockers::Empty());
}

TEST_F(NodeBombTest, AKilledStrikeReleasesTheBoard) {
  Board({"rgr", "gbg", "r.g"});
  Play(PlayingMode::Matching);
  auto* bomb = Place<ColoredNodeBomb>("ColorBomb", {1, 0}, ItemColor::Red);
  Mix(bomb, At({0, 0})->chip());
  Frames(2);
  ASSERT_FALSE(GravityLockers::Empty());
  for (auto* strike : ILiveContent::GetAll<StrikeEffect>()) strike->Kill();
  EXPECT_TRUE(GravityLockers::Empty());
  Frames(40);
  EXPECT_THAT(MatchingHits(), IsEmpty());
}

TEST_F(NodeBombTest, SavesItsColourLikeTheColouredBombs) {
  Board({"r.r"});
  auto* colored = Place<ColoredNodeBomb>("ColorBomb", {1, 0}, ItemColor::Yellow);
  pugi::xml_document doc;
  auto element = doc.append_child("c");
  colored->Serialize(element);
  EXPECT_STREQ(element.attribute("color").value(), "3");
  SlotContent restored;
  colored->Deserialize(element, restored);
  EXPECT_EQ(restored["color"].ItemColor, ItemColor::Yellow);
}

}  // namespace
}  // namespace chipfall::test

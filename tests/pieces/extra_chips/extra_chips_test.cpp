// Dynamite, stones, lava and life buoys on crafted boards: what defuses, breaks and mixes them,
// and what they save.
#include <gmock/gmock.h>

#include <set>

#include "board/slot_generator.h"
#include "framework/urandom.h"
#include "pieces/extra_chips/extra_chips_board.h"
#include "platform/class_reset.h"
#include "platform/platform_random.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Exercises the special chips by direct hits on their slots, by matches that Resolve plays through
// the rule, and by calls to their own methods such as Explosion, Mixing and Serialize. A hit
// starts a destroying that lasts several frames, so tests run Frames before expecting an empty
// slot or a set LavaChip::crushed. Random counts are checked under fixed seeds. Slots, the crushed
// flag and the generator tables are static, so loops that lay several boards call NextBoard
// between rounds.
class SpecialChipsTest : public ExtraChipsBoardTest {};

TEST_F(SpecialChipsTest, AnyHitDefusesADynamiteWhateverItsCount) {
  // The values run from 1 to 99, the ends of the range a level may use; one hit must clear any of
  // them instead of taking one layer off.
  for (int count : {1, 3, 9, 99}) {
    SCOPED_TRACE(count);
    Board({"..."});
    // The session lives through the whole loop, so without this the second round would compare 2
    // with 1.
    session().score = 0;
    auto* d = PutDynamite({1, 0}, count);
    EXPECT_EQ(At({1, 0})->Hit(HitContext::Make(HitReason::BombExplosion)), 1);
    EXPECT_TRUE(d->destroying());
    // Defused is -1, which differs from 0: a dynamite whose count ran out stays on the board at 0.
    EXPECT_EQ(d->layer(), -1);
    Frames(30);
    EXPECT_EQ(At({1, 0})->chip(), nullptr);
    EXPECT_EQ(session().score, 1) << "a defused dynamite adds one point";
    NextBoard();
  }
}

TEST_F(SpecialChipsTest, ADynamiteAtNineMatchedInALineGoesAtOnce) {
  Board({"gbg", "rr.", "bgy"});
  session().score = 0;
  // The middle row has reds at x = 0 and 1 and a gap at x = 2; the red dynamite fills the gap and
  // completes the line of three.
  PutDynamite({2, 1}, 9, ItemColor::Red);
  Resolve();
  EXPECT_EQ(At({2, 1})->chip(), nullptr);
  EXPECT_EQ(session().score, 3) << "two chips and the dynamite, one point each";
}

TEST_F(SpecialChipsTest, AHitThatDoesNotLandLeavesTheCount) {
  Board({"..."});
  auto* d = PutDynamite({1, 0}, 6);
  At({1, 0})->isActiveSlot = false;
  EXPECT_EQ(At({1, 0})->Hit(HitContext::Make(HitReason::BombExplosion)), 0);
  EXPECT_EQ(d->layer(), 6);
  EXPECT_FALSE(d->destroying());
  // The same hit now lands, which shows that the slot's flag alone had stopped the first one.
  At({1, 0})->isActiveSlot = true;
  At({1, 0})->Hit(HitContext::Make(HitReason::BombExplosion));
  // A second hit on a dynamite already going leaves it as it was.
  EXPECT_EQ(At({1, 0})->Hit(HitContext::Make(HitReason::BombExplosion)), 0);
  EXPECT_TRUE(d->destroying());
}

TEST_F(SpecialChipsTest, ADynamiteMadeInPlayCountsFiveToTenAndWarnsFromThreeDown) {
  Board({"..."});
  // A fixed seed makes the 300 rolls repeatable, and that many are enough for each of the six
  // counts to turn up.
  PlatformRandom::Seed(3);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    auto* d = Content::Emit<Dynamite>("Dynamite");
    d->OnSetup(At({1, 0}));
    seen.insert(d->layer());
    EXPECT_EQ(d->warning, false);
    EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(d->color()));
    d->Kill();
  }
  EXPECT_THAT(seen, ElementsAre(5, 6, 7, 8, 9, 10));
  struct Case {
    int count;
    bool warning;
  };
  // The warning starts between 4 and 3. The 0 case covers a dynamite that has run out, which still
  // warns.
  for (Case c : {Case{10, false}, Case{4, false}, Case{3, true}, Case{1, true}, Case{0, true}}) {
    auto* d = PutDynamite({0, 0}, c.count);
    EXPECT_EQ(d->warning, c.warning) << c.count;
    d->Kill();
  }
}

TEST_F(SpecialChipsTest, ExplosionPushesTheChipsAroundAndLeavesTheDynamite) {
  Board({"rgb", "g.g", "bgr"});
  auto* d = PutDynamite({1, 1}, 1);
  d->Explosion();
  EXPECT_EQ(d->explosions, 1);
  EXPECT_FALSE(d->destroying());
  EXPECT_EQ(At({1, 1})->chip(), d);
  // Squares are added up because chips on opposite sides are pushed in opposite directions: plain
  // sums of -2 and 2 would cancel to 0, while their squares give 8.
  float pushed = 0;
  for (Slot* s : Slot::all())
    if (s->chip() && s->chip() != d)
      pushed +=
          s->chip()->impuls.x * s->chip()->impuls.x + s->chip()->impuls.y * s->chip()->impuls.y;
  EXPECT_GT(pushed, 0);
}

// (1, 0) and (2, 0) hold stones under the column of reds at x = 0.
const std::vector<std::string> kStoneRows = {"rgb", "rbg", "r.."};

TEST_F(SpecialChipsTest, AMatchBreaksTheStoneNextToItButNotTheStoneBesideThat) {
  Board(kStoneRows);
  auto* first = Put<StoneChip>("Stone", {1, 0});
  auto* second = Put<StoneChip>("Stone", {2, 0});
  // The broken stone is gone when Resolve returns, so it is looked up through a Ref, which then
  // reads null. The second stone is expected to stay, so its plain pointer is used.
  Ref<StoneChip> firstRef(first);
  Resolve();
  EXPECT_EQ(firstRef.get(), nullptr) << "the stone next to the match broke";
  EXPECT_FALSE(second->destroying()) << "a breaking stone breaks no stone";
}

TEST_F(SpecialChipsTest, AStoneBreaksInABombsRayButNotBesideIt) {
  // A horizontal line bomb at (0, 1): its ray crosses the stone at (1, 1) and the red chip at
  // (2, 1), under the stone at (2, 2).
  Board({"gb.", "..r", "bgy"});
  Ref<StoneChip> inRay(Put<StoneChip>("Stone", {1, 1}));
  Ref<StoneChip> beside(Put<StoneChip>("Stone", {2, 2}));
  Place<CrossBomb>("LineBombH", {0, 1})->Explode();
  Frames(60);
  EXPECT_EQ(inRay.get(), nullptr);
  ASSERT_NE(beside.get(), nullptr);
  EXPECT_FALSE(beside->destroying());
}

TEST_F(SpecialChipsTest, StonesNeverMatch) {
  Board({"rr.", "gbg"});
  // The stone fills the gap after two reds, where a red chip would have made a line of three.
  Put<StoneChip>("Stone", {2, 1});
  Put<LavaChip>("Lava", {2, 0});
  EXPECT_THAT(rule()->FindSolutions(), IsEmpty());
}

TEST_F(SpecialChipsTest, DestroyedLavaTellsTheLavaReactionAndANewPlayForgetsIt) {
  Board({"..."});
  Put<LavaChip>("Lava", {1, 0});
  EXPECT_EQ(At({1, 0})->Hit(HitContext::Make(HitReason::BombExplosion)), 1);
  EXPECT_FALSE(LavaChip::crushed) << "set when the destroying ends";
  Frames(30);
  EXPECT_TRUE(LavaChip::crushed);
  // The flag is static and would outlast the session: lava destroyed at the end of one play would
  // hold back the spread in the next.
  ClassReset::NewPlay();
  EXPECT_FALSE(LavaChip::crushed);
}

TEST_F(SpecialChipsTest, ALavaMixBlastsAroundAndThrowsThreeToEightLavaNeverOntoTheMixedSlots) {
  std::set<size_t> counts;
  // Forty seeds are tried because the checks after the loop need both the smallest throw, 3, and
  // the largest, 8, to occur at least once.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    PlatformRandom::Seed(seed);
    Board({"rgbyr", "gbyrg", "by.gb", "yrgby", "rgbyr"});
    // The probe's log is static; it is emptied so that the positions below come from this mix
    // alone.
    HitProbe::log.clear();
    auto* lava = Put<LavaChip>("Lava", {2, 2});
    IChip* second = At({3, 2})->chip();
    Scheduler::Start(lava->Mixing(second));
    std::vector<int2> blasted = Positions(BlastHits());
    // The order of the hits is not under test, so they are sorted to match the list, which runs by
    // x and then y. The list holds the eight neighbours of (2, 2), the partner's slot (3, 2) among
    // them, without the centre.
    std::sort(blasted.begin(), blasted.end());
    EXPECT_EQ(blasted,
              (std::vector<int2>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}));
    auto lavas = ChipsOf<LavaChip>();
    // The mixing lava's own slot is left out, since only thrown lava is counted; if no lava stands
    // there, the erase removes nothing.
    lavas.erase(std::remove(lavas.begin(), lavas.end(), int2{2, 2}), lavas.end());
    counts.insert(lavas.size());
    EXPECT_GE(lavas.size(), 3u);
    EXPECT_LE(lavas.size(), 8u);
    // A distance above 1 keeps the throw out of the blasted square, which on this 5 by 5 board
    // leaves the 16 slots of the outer ring.
    for (int2 p : lavas) EXPECT_GT(p.EightSideDistanceTo({2, 2}), 1) << p.ToString();
    NextBoard();
  }
  // A std::set is sorted, so its first element is the smallest count and its last the largest.
  EXPECT_EQ(*counts.begin(), 3u);
  EXPECT_EQ(*counts.rbegin(), 8u);
}

TEST_F(SpecialChipsTest, ALifeBuoyMatchesLikeAChipOfItsColour) {
  Board({"gbg", "rr.", "bgy"});
  session().score = 0;
  Place<LifeBuoyChip>("LifeBuoy", {2, 1}, ItemColor::Red);
  Resolve();
  EXPECT_EQ(At({2, 1})->chip(), nullptr);
  EXPECT_EQ(session().score, 3);
}

TEST_F(SpecialChipsTest, SavedChipsComeBackWithTheirColourAndCount) {
  Board({"..."});
  {
    auto* d = PutDynamite({0, 0}, 7, ItemColor::Blue);
    pugi::xml_document doc;
    auto e = doc.append_child("Dynamite");
    d->Serialize(e);
    EXPECT_EQ(e.attribute("color").as_int(), static_cast<int>(ItemColor::Blue));
    EXPECT_EQ(e.attribute("layer").as_int(), 7);
    SlotContent info("Dynamite", SlotContent::Type::Chip);
    // Deserialize fills the description, not the piece it is called on; the new dynamite then
    // takes its colour and count from that description.
    d->Deserialize(e, info);
    auto* restored = Content::Emit<Dynamite>("Dynamite");
    // Setup puts the piece on its slot first, and the saved values are applied after it so that
    // they are the ones that stay.
    restored->Setup(At({1, 0}));
    restored->OnSetupByContentInfo(At({1, 0}), info);
    EXPECT_EQ(restored->color(), ItemColor::Blue);
    EXPECT_EQ(restored->layer(), 7);
    EXPECT_FALSE(restored->warning);
  }
  {
    auto* b = Place<LifeBuoyChip>("LifeBuoy", {2, 0}, ItemColor::Green);
    pugi::xml_document doc;
    auto e = doc.append_child("LifeBuoy");
    b->Serialize(e);
    SlotContent info("LifeBuoy", SlotContent::Type::Chip);
    b->Deserialize(e, info);
    EXPECT_EQ(info["color"].ItemColor, ItemColor::Green);
  }
  {
    // Stones and lava keep nothing of their own.
    for (const char* name : {"Stone", "Lava"}) {
      // Both templates are emitted as StoneChip, so the loop relies on lava being a kind of stone.
      auto* s = Content::Emit<StoneChip>(name);
      pugi::xml_document doc;
      auto e = doc.append_child(name);
      s->Serialize(e);
      EXPECT_FALSE(e.first_attribute()) << name;
      s->Kill();
    }
  }
}

TEST_F(SpecialChipsTest, ADynamiteCountOutsideItsRangeLeavesThePieceOutAndCheckSaysSo) {
  Board({"..."});
  // One value just above the upper end, 99, and one below 0. The piece is already on its slot when
  // the count is read, so it has to kill itself and leave the slot empty.
  for (int count : {100, -3}) {
    auto* d = Content::Emit<Dynamite>("Dynamite");
    d->Setup(At({1, 0}));
    SlotContent info("Dynamite", SlotContent::Type::Chip);
    info["layer"].SetInt(count);
    d->OnSetupByContentInfo(At({1, 0}), info);
    EXPECT_TRUE(d->killed()) << count;
    EXPECT_EQ(At({1, 0})->chip(), nullptr) << count;
  }
  // A saved session may bring back a dynamite whose count ran out: it stays, at 0.
  auto* runOut = Content::Emit<Dynamite>("Dynamite");
  runOut->Setup(At({2, 0}));
  SlotContent saved("Dynamite", SlotContent::Type::Chip);
  saved["layer"].SetInt(0);
  runOut->OnSetupByContentInfo(At({2, 0}), saved);
  EXPECT_FALSE(runOut->killed());
  EXPECT_EQ(runOut->layer(), 0);
  EXPECT_TRUE(runOut->warning);
  SlotContent fine("Dynamite", SlotContent::Type::Chip);
  fine["layer"].SetInt(99);
  LevelDesign design;
  auto* proto = Content::GetTemplate<Dynamite>("Dynamite");
  EXPECT_THAT(proto->CheckPlacement(fine, {0, 0}, design), IsEmpty());
  fine["layer"].SetInt(100);
  // A level's own range starts at 1, while the restore above also takes 0.
  EXPECT_THAT(proto->CheckPlacement(fine, {0, 0}, design),
              ElementsAre("\"Dynamite\" has \"layer\" 100, not 1..99"));
}

TEST_F(SpecialChipsTest, GeneratorsMakeEachSpecialChipWithItsProbability) {
  Content::main->AddTemplate("Generator", std::make_unique<SlotGenerator>(), "Board");
  for (const char* name : {"Dynamite", "Stone", "Lava", "LifeBuoy"}) {
    SCOPED_TRACE(name);
    Board({".", ".", "."});
    SlotContent info("Generator", SlotContent::Type::Modifier);
    // The key is built from the chip's name, such as "probability_Stone"; at 1, every chip the
    // generator makes is of that kind.
    info[std::string("probability_") + name].Float = 1;
    auto* g = Content::Emit<SlotGenerator>("Generator");
    // The generator sits on the top slot of a single column, so its chips must fall to fill y = 0
    // and y = 1 as well.
    g->Setup(At({0, 2}));
    g->OnSetupByContentInfo(g->slot, info);
    Play(PlayingMode::Gravity);
    Frames(120);
    for (int y = 0; y < 3; ++y) {
      IChip* chip = At({0, y})->chip();
      ASSERT_NE(chip, nullptr) << y;
      EXPECT_EQ(chip->original->name, name);
      if (auto* d = dynamic_cast<Dynamite*>(chip)) {
        EXPECT_GE(d->layer(), 5);
        EXPECT_LE(d->layer(), 10);
      }
      // Kinds without a colour return null here and skip the check.
      if (IColored* c = chip->colored()) {
        EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(c->color()));
      }
    }
    NextBoard();
    // The tables are static, so this kind's probability would otherwise carry over into the next
    // round.
    SlotGenerator::tables() = SlotGenerator::Tables{};
  }
}

}  // namespace
}  // namespace chipfall::test

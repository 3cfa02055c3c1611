// Slot modifiers on crafted boards: dirt cleaning, glass layers, teleports and gummy bears;
// how goals assess slots with blocks and modifiers, and what each kind saves.
#include <gmock/gmock.h>

#include "goals/collection_goal.h"
#include "goals/gummy_bear_goal.h"
#include "goals/stars_goal.h"
#include "pieces/block_board.h"

namespace chipfall::test {
namespace {

class ModifiersTest : public BlockBoardTest {
 protected:
  void Resolve() {
    Play(PlayingMode::Matching);
    rule()->StartRoutine(rule()->MatchSolutions(rule()->FindSolutions()));
    Frames(40);
  }
  static int DirtLayer(int2 p) {
    Dirt* d = At(p)->GetModifier<Dirt>();
    return d && !d->destroying() ? d->layer() : 0;
  }
};

// ---- dirt: a red row of three at y = 0 over dirt of the given layers (0: a clean slot)

struct DirtCase {
  const char* name;
  std::vector<int> before;
  std::vector<int> after;
};

class DirtCleaningTest : public ModifiersTest, public ::testing::WithParamInterface<DirtCase> {};

TEST_P(DirtCleaningTest, TheMatchCleansOnlyDirtNextToACleanerSlot) {
  const DirtCase& c = GetParam();
  Board({"gbg", "rrr"});
  for (int x = 0; x < 3; ++x)
    if (c.before[x] > 0) PutLayered<Dirt>("Dirt", {x, 0}, c.before[x]);
  Resolve();
  std::vector<int> after;
  for (int x = 0; x < 3; ++x) after.push_back(DirtLayer({x, 0}));
  EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(Groups, DirtCleaningTest,
                         ::testing::Values(DirtCase{"AllEquallyDirty", {2, 2, 2}, {2, 2, 2}},
                                           DirtCase{"OneCleanSlot", {2, 0, 2}, {1, 0, 1}},
                                           DirtCase{
                                               "ThinnerDirtCleansThicker", {1, 2, 1}, {1, 1, 1}},
                                           DirtCase{"LastLayerGoes", {1, 0, 3}, {0, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModifiersTest, ABlastCleansDirtNextToACleanSlotButNotAnEvenlyDirtyGroup) {
  Board({"gbg", "rgb"});
  PutLayered<Dirt>("Dirt", {0, 0}, 1);
  PutLayered<Dirt>("Dirt", {1, 0}, 1);
  Blast({{0, 0}, {1, 0}});
  EXPECT_EQ(DirtLayer({0, 0}), 1);
  EXPECT_EQ(DirtLayer({1, 0}), 1);
  Blast({{1, 0}, {2, 0}});
  EXPECT_EQ(DirtLayer({0, 0}), 1);
  EXPECT_EQ(DirtLayer({1, 0}), 0);
}

TEST_F(ModifiersTest, AHitWithoutAGroupNeverTouchesDirt) {
  Board({"r"});
  auto* d = PutLayered<Dirt>("Dirt", {0, 0}, 2);
  EXPECT_EQ(At({0, 0})->Hit(HitContext::Make(HitReason::BombExplosion)), 1) << "only the chip";
  EXPECT_EQ(d->layer(), 2);
}

TEST_F(ModifiersTest, GlassOfThreeLayersNeedsThreeHits) {
  Board({"."});
  auto* g = PutLayered<Glass>("Glass", {0, 0}, 3);
  std::vector<int> rewards;
  for (int i = 0; i < 4; ++i)
    rewards.push_back(At({0, 0})->Hit(HitContext::Make(HitReason::BombExplosion)));
  EXPECT_THAT(rewards, ::testing::ElementsAre(0, 0, 3, 0));
  EXPECT_EQ(g->layer(), 0) << "hits after the last layer count nothing";
  Frames(30);
  EXPECT_EQ(At({0, 0})->GetModifier<Glass>(), nullptr);
}

TEST_F(ModifiersTest, EachMatchOfTheChipAboveCracksOneGlassLayer) {
  Board({"gbg", "rrr"});
  auto* g = PutLayered<Glass>("Glass", {1, 0}, 3);
  Resolve();
  EXPECT_EQ(g->layer(), 2);
}

// ---- gummy bear: 2 by 3 from (0, 0), under dirt

TEST_F(ModifiersTest, ABearIsFreedByTheMatchThatCleansItsLastDirtAndScoresOnce) {
  Board({"gbg", "bgb", "gbg", "rrr"});
  auto* goal = Content::Emit<GummyBearGoal>(
      Content::main->AddTemplate("GummyBearGoal", std::make_unique<GummyBearGoal>(), "Goals"));
  session().goals.push_back(goal);
  PutLayered<Dirt>("Dirt", {0, 0}, 1);
  auto* bear = PutBig<GummyBear>("GummyBear", {0, 0});
  ASSERT_EQ(bear->slots.size(), 6u);
  EXPECT_FALSE(goal->IsComplete());
  int destroyed = 0;
  Project::onSlotContentDestroyed.Add([&](ISlotContent* p) { destroyed += p == bear; });
  Resolve();
  EXPECT_EQ(destroyed, 1);
  // Three chips, the bear once (the match covers two of its slots), the dirt's own reward is
  // the cleaning's and not the match's.
  EXPECT_EQ(ShownScore(), 3 + 10);
  EXPECT_TRUE(goal->IsComplete());
  EXPECT_EQ(GummyBearGoal::LiveBears(), 0);
}

TEST_F(ModifiersTest, ABuriedBearIgnoresBlastsUntilTheLastDirtGoes) {
  Board({"...", "...", "...", "..."});
  PutLayered<Dirt>("Dirt", {0, 0}, 1);
  PutLayered<Dirt>("Dirt", {1, 2}, 1);
  auto* bear = PutBig<GummyBear>("GummyBear", {0, 0});
  // Cleans (0, 0) next to the clean (2, 0); the dirt at (1, 2) still buries the bear.
  EXPECT_EQ(Blast({{0, 0}, {1, 0}, {2, 0}}), 0);
  EXPECT_FALSE(bear->destroying());
  EXPECT_EQ(Blast({{0, 1}}), 0);
  // The announcement of this blast cleans the last dirt before its hits land: they free the bear.
  EXPECT_EQ(Blast({{1, 2}, {2, 2}}), 10);
  EXPECT_TRUE(bear->destroying());
  EXPECT_EQ(Blast({{0, 1}, {1, 1}}), 0) << "a bear going pays once";
}

TEST_F(ModifiersTest, ABearThatDoesNotFitIsLeftOutAndTheBoardPlays) {
  Board({"...", "..."});
  auto* bear = Content::Emit<GummyBear>("GummyBear");
  bear->BigSetup(At({0, 0}));
  EXPECT_TRUE(bear->killed());
  for (Slot* s : Slot::all()) EXPECT_EQ(s->GetModifier<GummyBear>(), nullptr);
}

// ---- teleports

TEST_F(ModifiersTest, ATeleportMovesASettledChipNoSoonerThanItsDelay) {
  // Two columns: the teleport at the bottom of the left one sends chips to the top of the right.
  Board({"..", "..", "r."});
  auto* t = Put<Teleport>("Teleport", {0, 0});
  SlotContent info("Teleport", SlotContent::Type::Modifier);
  info["target"].Coordinate = {1, 2};
  t->OnSetupByContentInfo(At({0, 0}), info);
  Play(PlayingMode::Gravity);
  Frames(2);
  EXPECT_EQ(At({0, 0})->chip(), nullptr);
  int inRight = 0;
  for (int y = 0; y < 3; ++y) inRight += At({1, y})->chip() != nullptr;
  EXPECT_EQ(inRight, 1) << "it came out at the top of the right column and falls from there";
  double first = t->lastTime;
  Chip({0, 0}, ItemColor::Green);
  Frames(3);
  EXPECT_NE(At({0, 0})->chip(), nullptr) << "within the delay";
  Frames(10);
  EXPECT_EQ(At({0, 0})->chip(), nullptr);
  EXPECT_GE(t->lastTime - first, 0.15 - 1e-9);
}

TEST_F(ModifiersTest, ATeleportOnlyWorksWhileTheBoardRefills) {
  Board({".", "r"});
  auto* t = Put<Teleport>("Teleport", {0, 0});
  SlotContent info("Teleport", SlotContent::Type::Modifier);
  info["target"].Coordinate = {0, 1};
  t->OnSetupByContentInfo(At({0, 0}), info);
  Play(PlayingMode::Wait);
  Frames(20);
  EXPECT_NE(At({0, 0})->chip(), nullptr);
}

TEST_F(ModifiersTest, AChipGoingRoundATeleportLoopComesToRest) {
  // The bottom slot sends chips to the top one, from where they fall back down: without a limit
  // the two chips would go round for ever and the refill would never end.
  Board({".", "r", "g"});
  auto* t = Put<Teleport>("Teleport", {0, 0});
  SlotContent info("Teleport", SlotContent::Type::Modifier);
  info["target"].Coordinate = {0, 2};
  t->OnSetupByContentInfo(At({0, 0}), info);
  Play(PlayingMode::Gravity);
  Frames(200);
  int fallingFrames = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    fallingFrames += IChip::AnyFalling();
  }
  EXPECT_EQ(fallingFrames, 0);
}

struct BadTargetCase {
  const char* name;
  bool hasTarget;
  int2 target;
};

class TeleportTargetTest : public ModifiersTest,
                           public ::testing::WithParamInterface<BadTargetCase> {};

TEST_P(TeleportTargetTest, ATeleportWithoutAUsableTargetLeavesItselfOut) {
  Board({"..", "#."});
  auto* t = Put<Teleport>("Teleport", {1, 0});
  SlotContent info("Teleport", SlotContent::Type::Modifier);
  if (GetParam().hasTarget) info["target"].Coordinate = GetParam().target;
  t->OnSetupByContentInfo(At({1, 0}), info);
  EXPECT_TRUE(t->killed());
  EXPECT_EQ(At({1, 0})->GetModifier<Teleport>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, TeleportTargetTest,
                         ::testing::Values(BadTargetCase{"NoTarget", false, {}},
                                           BadTargetCase{"AHole", true, {0, 0}},
                                           BadTargetCase{"OffTheBoard", true, {5, 5}},
                                           BadTargetCase{"ItsOwnSlot", true, {1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipfall::test

namespace chipfall::test {
namespace {

// ---- what rockets see: the goals' assessment of slots holding blocks and modifiers

TEST_F(ModifiersTest, GoalsAssessSlotsByTheirBlocksAndModifiers) {
  Board({"rgbyr"});
  PutLayered<Glass>("Glass", {0, 0}, 2);
  Put<Ice>("Ice", {1, 0});
  PutLayered<Dirt>("Dirt", {2, 0}, 1);
  At({3, 0})->chip()->Hide();
  Put<UndeadBlocker>("UndeadBlocker", {3, 0});
  At({4, 0})->chip()->Hide();
  PutLayered<Sandwich>("Sandwich", {4, 0}, 2);
  Frames(1);
  StarsGoal stars;
  CollectionGoal ice;
  ice.target = TemplateRef("Ice");
  GummyBearGoal bears;
  struct Row {
    int2 slot;
    int stars, ice, bears;
  };
  // Stars: every destroyable piece's reward; ice: 10 per ice plus the current piece's reward;
  // bears: 100 for dirt.
  for (Row r : {Row{{0, 0}, 1 + 3, 1, 0}, Row{{1, 0}, 1 + 1, 10 + 1, 0}, Row{{2, 0}, 1 + 3, 1, 100},
                Row{{3, 0}, 0, 0, 0}, Row{{4, 0}, 3, 3, 0}}) {
    SCOPED_TRACE(r.slot.ToString());
    EXPECT_EQ(stars.GetAssess(At(r.slot)), r.stars);
    EXPECT_EQ(ice.GetAssess(At(r.slot)), r.ice);
    EXPECT_EQ(bears.GetAssess(At(r.slot)), r.bears);
  }
}

// ---- saved state: each kind writes what its restore reads back

TEST_F(ModifiersTest, EachKindRestoresTheStateItSaved) {
  Board({"rgbyr", "....."});
  auto* lock = PutLayered<LockBlock>("LockBlock", {0, 0}, 5);
  lock->SetColor(ItemColor::Blue);
  auto* teleport = Put<Teleport>("Teleport", {4, 0});
  SlotContent target("Teleport", SlotContent::Type::Modifier);
  target["target"].Coordinate = {3, 1};
  teleport->OnSetupByContentInfo(At({4, 0}), target);
  std::vector<ISlotContent*> pieces{PutLayered<Dirt>("Dirt", {1, 0}, 2),
                                    PutLayered<Glass>("Glass", {2, 0}, 3),
                                    PutLayered<Sandwich>("Sandwich", {1, 1}, 2),
                                    lock,
                                    teleport,
                                    Put<Ice>("Ice", {3, 0})};
  pugi::xml_document doc;
  for (ISlotContent* p : pieces) {
    SCOPED_TRACE(p->ClassName());
    pugi::xml_node e = doc.append_child(p->ClassName());
    p->Serialize(e);
    SlotContent restored(p->ClassName(), SlotContentTypeOf(p));
    p->Deserialize(e, restored);
    if (ILayered* l = p->layered()) {
      ASSERT_TRUE(restored.HasParameter("layer"));
      EXPECT_EQ(restored["layer"].Int(), l->layer());
    } else {
      EXPECT_FALSE(restored.HasParameter("layer"));
    }
    if (p == lock) {
      EXPECT_EQ(restored["color"].ItemColor, ItemColor::Blue);
    }
    if (p == teleport) {
      EXPECT_EQ(restored["target"].Coordinate, (int2{3, 1}));
    }
  }
  // A saved element without its attributes leaves the description as it was, and says so.
  SlotContent bare("Dirt", SlotContent::Type::Modifier);
  pieces[0]->Deserialize(doc.append_child("Dirt"), bare);
  EXPECT_FALSE(bare.HasParameter("layer"));
}

}  // namespace
}  // namespace chipfall::test

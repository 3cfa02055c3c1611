// The boosters on small headless levels over the shipped templates: what each one does, what it
// costs, what the profile stores, and the refusals that cost nothing.
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "app/headless_game.h"
#include "board/booster.h"
#include "board/booster_assistant.h"
#include "board/chips_provider.h"
#include "board/control_assistant.h"
#include "board/gravity_lockers.h"
#include "board/level_rule.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "common/game_fixture.h"
#include "framework/analytics.h"
#include "framework/content.h"
#include "goals/stars_goal.h"
#include "platform/frame_loop.h"
#include "presentation/ui_assistant.h"
#include "profile/current_user.h"
#include "profile/user_utils.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

/// A 6×6 board of chips the bake colours, refilled from the top; plenty of moves.
LevelText BoardLevel() {
  LevelText l;
  l.rows = {"??????", "??????", "??????", "??????", "??????", "??????"};
  l.moves = 20;
  l.star3 = 100000;
  return l;
}

// Reads the live profile in memory. The copy written to the device is checked apart from it,
// through `UserUtils::ReadProfileFromDevice`.
int Count(ItemID id) {
  return CurrentUser::main->GetItem(id);
}

/// The live chips standing on slots, as handles, so that a chip destroyed and one made anew
/// are told apart.
std::vector<Ref<IChip>> ChipsOfColor(ItemColor color) {
  std::vector<Ref<IChip>> out;
  // Slots under a block are skipped because a slot's colour comes from its block before its chip,
  // so `s->color()` is the chip's own colour here.
  for (Slot* s : Slot::allActive())
    if (s->chip() && !s->block && s->color() == color) out.emplace_back(s->chip());
  return out;
}

// One entry per active slot, with no positions kept. Two equal results mean the same number of
// slots of each colour, wherever the chips now stand.
std::multiset<int> ColorCounts() {
  std::multiset<int> out;
  for (Slot* s : Slot::allActive()) out.insert(static_cast<int>(s->color()));
  return out;
}

// The helpers build on each other: `AtMenu` stops at the pre-level page, `Waiting` goes on from
// there to the first move, and `ChooseAndWaitForPick` needs a board that is already waiting.
class BoostersTest : public GameTest {
 protected:
  /// Starts `level` and plays up to the pre-level booster page.
  HeadlessGame& AtMenu(const LevelText& level, uint64_t seed = 7) {
    // The level file has to be in the content root before the game is built over it, or
    // `FindLevel` would not find the level.
    AddLevel(level);
    auto& g = MakeGame(seed);
    g.Start(*g.FindLevel(std::to_string(level.number), nullptr));
    // With `true` the run also stops at the pre-level page, where the board does not yet wait for
    // a move.
    EXPECT_TRUE(g.RunUntilWaiting(6000, true));
    EXPECT_TRUE(g.AtBoosterMenu());
    return g;
  }
  /// Starts `level` and plays until the board waits for the first move.
  HeadlessGame& Waiting(const LevelText& level, uint64_t seed = 7) {
    auto& g = AtMenu(level, seed);
    // Called without the flag, the run passes the pre-level page with no booster chosen and stops
    // at the first move.
    EXPECT_TRUE(g.RunUntilWaiting());
    return g;
  }
  // Gives the booster held by the loaded template, not a copy, so `Choose` and `Validate` work on
  // the same object the game offers.
  static IBooster& Booster(ItemID id) {
    const Template* t = BoosterAssistant::FindByItem(id);
    EXPECT_NE(t, nullptr) << ItemIDName(id);
    return *t->As<IBooster>();
  }
  /// Presses the booster's button and steps until it asks for its target.
  static void ChooseAndWaitForPick(HeadlessGame& g, ItemID id) {
    // An ASSERT returns from the function it stands in, so this helper must return void. A failure
    // ends the helper but not the calling test.
    ASSERT_EQ(BoosterAssistant::main->Choose(Booster(id)), BoosterRefusal::None);
    // `Choose` only starts the booster; it asks for its target some frames later by switching the
    // controls to Click. The limit of 600 frames turns a booster that never asks into a failure
    // below instead of an endless loop.
    for (int i = 0;
         i < 600 && ControlAssistant::main->GetMode() != ControlAssistant::ControlMode::Click; ++i)
      g.Step();
    ASSERT_EQ(ControlAssistant::main->GetMode(), ControlAssistant::ControlMode::Click);
  }
};

TEST_F(BoostersTest, AGloveUsedWithTwoLeavesOneAndTheStoredProfileSaysOne) {
  auto& g = Waiting(BoardLevel());
  CurrentUser::main->SetItem(ItemID::glove, 2);
  const int moves = g.movesLeft();
  Slot* target = Slot::HasSlot({2, 2});
  // The handle follows this one chip. After the strike a refill may stand in the same slot, so
  // looking at the slot again would not show that the old chip is gone.
  Ref<IChip> hit(target->chip());

  EXPECT_EQ(g.Play(BoosterAction{"glove", int2{2, 2}}), ActionOutcome::Kept);
  EXPECT_EQ(Count(ItemID::glove), 1);
  // Reading the profile back from the device shows that the spending was saved, not just counted
  // in memory.
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetItem(ItemID::glove), 1);
  EXPECT_FALSE(hit.alive()) << "the picked chip was struck";
  EXPECT_EQ(g.movesLeft(), moves) << "a booster spends no move";
  EXPECT_GT(g.score(), 0);
  ASSERT_NE(Analytics::Last("Booster Used"), nullptr);
  EXPECT_THAT(Analytics::Last("Booster Used")->keys, ::testing::ElementsAre("ItemID:glove"));
  // After the effect no booster logic may be left running and the controls must be back to
  // Regular, or the next swap would not be taken as one.
  EXPECT_EQ(BoosterAssistant::main->currentLogic.get(), nullptr);
  EXPECT_EQ(ControlAssistant::main->GetMode(), ControlAssistant::ControlMode::Regular);
}

TEST_F(BoostersTest, AGlovePressedWithNoneLeftOpensTheStoreAndConsumesNothing) {
  auto& g = Waiting(BoardLevel());
  CurrentUser::main->SetItem(ItemID::glove, 0);
  // The refusal comes at the press, before any target is asked for: the store page opens and no
  // booster is left pending in the session.
  EXPECT_EQ(BoosterAssistant::main->Choose(Booster(ItemID::glove)), BoosterRefusal::NoItems);
  EXPECT_EQ(UIAssistant::main->GetCurrentPage()->name, "Store");
  EXPECT_EQ(SessionInfo::current->mBooster, nullptr);
  // Thirty more frames give a wrongly started booster time to show itself through the item count
  // or the mode.
  g.Step(30);
  EXPECT_EQ(Count(ItemID::glove), 0);
  EXPECT_EQ(g.mode(), PlayingMode::Wait);
}

TEST_F(BoostersTest, ACancelledFireworkConsumesNothingAndChangesNothing) {
  auto& g = Waiting(BoardLevel());
  CurrentUser::main->SetItem(ItemID::firework, 2);
  const std::string board = g.BoardText();
  const int score = g.score();
  // The press alone spends nothing. The counts below are still 2 in memory and on the device
  // because the booster is cancelled before it gets a target.
  ChooseAndWaitForPick(g, ItemID::firework);
  EXPECT_EQ(g.mode(), PlayingMode::Booster);
  // A tap on nothing the firework takes (off the board) does not end the wait.
  g.DrivePointer({float2{-5, -5}});
  g.Step(20);
  EXPECT_EQ(g.mode(), PlayingMode::Booster);
  BoosterAssistant::main->Cancel();
  EXPECT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(Count(ItemID::firework), 2);
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetItem(ItemID::firework), 2);
  EXPECT_EQ(g.BoardText(), board);
  EXPECT_EQ(g.score(), score);
  EXPECT_EQ(ControlAssistant::main->GetMode(), ControlAssistant::ControlMode::Regular);
  EXPECT_EQ(BoosterAssistant::main->currentLogic.get(), nullptr);
}

TEST_F(BoostersTest, AFireworkStrikesEveryChipOfThePickedColourAndHoldsGravityUntilTheyLand) {
  auto& g = Waiting(BoardLevel());
  CurrentUser::main->SetItem(ItemID::firework, 1);
  const ItemColor color = Slot::HasSlot({3, 3})->color();
  // Taken before the press, while the chips still stand. Once the strikes land, the slots hold
  // other chips and the old ones could no longer be found by colour.
  auto struck = ChipsOfColor(color);
  ASSERT_GE(struck.size(), 3u);
  ChooseAndWaitForPick(g, ItemID::firework);
  g.DrivePointer({g.SlotPoint({3, 3})});
  // The booster ends while its strikes still fly: they hold the board until they land.
  bool sawLockAfterEnd = false;
  // Both conditions are needed: the session holds the booster while it is pending, and the
  // assistant holds its logic while it runs. The loop ends once neither is left.
  for (int i = 0;
       i < 600 && (SessionInfo::current->mBooster || BoosterAssistant::main->currentLogic); ++i)
    g.Step();
  for (int i = 0; i < 600 && !GravityLockers::Empty(); ++i) {
    // Reached only if a gravity locker is still held after the booster has ended, so the flag
    // proves that the two overlap. Without it the checks in this loop could pass by never running.
    sawLockAfterEnd = true;
    EXPECT_FALSE(IChip::AnyFalling()) << "frame " << i;
    EXPECT_NE(g.mode(), PlayingMode::Wait);
    g.Step();
  }
  EXPECT_TRUE(sawLockAfterEnd);
  EXPECT_TRUE(g.RunUntilWaiting());
  for (auto& chip : struck) EXPECT_FALSE(chip.alive());
  EXPECT_EQ(Count(ItemID::firework), 0);
}

TEST_F(BoostersTest, ATornadoReportsGravityAndEndsWithNoChipFallingAndAMove) {
  auto& g = Waiting(BoardLevel());
  CurrentUser::main->SetItem(ItemID::tornado, 1);
  // The counts must stay equal while the board text must differ: together they show that chips
  // changed places and none was destroyed or recoloured.
  const auto colors = ColorCounts();
  const std::string board = g.BoardText();
  ChooseAndWaitForPick(g, ItemID::tornado);
  EXPECT_EQ(g.mode(), PlayingMode::Booster);
  g.DrivePointer({g.SlotPoint({1, 1})});
  bool sawGravity = false;
  while (BoosterAssistant::main->currentLogic) {
    if (g.mode() == PlayingMode::Gravity) {
      sawGravity = true;
      // The session reports Gravity while chips fall, yet the rule's own mode stays Booster, so
      // the rule does not take the fall for the end of the booster's turn.
      EXPECT_EQ(SessionInfo::current->rule->mode, PlayingMode::Booster);
      EXPECT_TRUE(LevelRule::AnyInGravity());
    }
    g.Step();
  }
  EXPECT_TRUE(sawGravity);
  EXPECT_FALSE(IChip::AnyFalling());
  EXPECT_TRUE(SessionInfo::current->rule->IsThereAnyMoves());
  EXPECT_EQ(ColorCounts(), colors) << "the same chips, moved";
  EXPECT_NE(g.BoardText(), board);
  EXPECT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(Count(ItemID::tornado), 0);
}

TEST_F(BoostersTest, ThePreLevelChoiceReachesTheLevel) {
  LevelText level = BoardLevel();
  auto& g = AtMenu(level);
  CurrentUser::main->SetItem(ItemID::extramoves, 3);
  EXPECT_EQ(UIAssistant::main->GetCurrentPage()->name, "BoostersMenu");
  EXPECT_FALSE(SessionInfo::current->isPlaying);
  EXPECT_EQ(g.Play(BoosterAction{"extramoves", std::nullopt}), ActionOutcome::Kept);
  EXPECT_TRUE(SessionInfo::current->boosterSelected);
  // The level gives 20 moves and the booster adds 5, so the first move starts with 25 left.
  EXPECT_EQ(g.movesLeft(), level.moves + 5);
  EXPECT_EQ(Count(ItemID::extramoves), 2);
  EXPECT_EQ(UIAssistant::main->GetCurrentPage()->name, "Field");
  // One pre-level booster a level: afterwards the page is gone.
  EXPECT_EQ(g.Play(BoosterAction{"extramoves", std::nullopt}), ActionOutcome::Refused);
  EXPECT_EQ(BoosterAssistant::main->lastRefusal, BoosterRefusal::TooLate);
  EXPECT_EQ(Count(ItemID::extramoves), 2);
}

TEST_F(BoostersTest, ThePreLevelPageIsLeftOutWhenTheLevelDoesNotAllowIt) {
  AddLevel(BoardLevel());
  auto& g = MakeGame();
  std::vector<std::string> pages;
  // The listener writes to the local `pages` and is registered under `this`, so that `RemoveOwner`
  // can detach it before `pages` goes out of scope.
  UIAssistant::onShowPage.Add([&](const UIAssistant::Page& p) { pages.push_back(p.name); }, this);
  // Must be added before `Start`, since the setting has to be off by the time the game decides
  // whether to show the page.
  Project::onLevelCreate.Add([] { SessionInfo::current->settings.sBoostersEnable = false; });
  g.Start(*g.FindLevel("1", nullptr));
  EXPECT_TRUE(g.RunUntilWaiting(6000, true));
  EXPECT_FALSE(g.AtBoosterMenu());
  EXPECT_TRUE(SessionInfo::current->isPlaying);
  EXPECT_THAT(pages, ::testing::Not(::testing::Contains("BoostersMenu")));
  UIAssistant::onShowPage.RemoveOwner(this);
}

TEST_F(BoostersTest, APearlProviderWithPeriodFiveDeliversItsPearlsOnTheFifthMove) {
  auto& g = AtMenu(BoardLevel());
  CurrentUser::main->SetItem(ItemID::pearl, 1);
  // Pearls join every match and go quickly, so every pearl ever seen is counted, frame by frame.
  std::set<std::pair<uint32_t, uint32_t>> known;
  size_t fresh = 0;
  // Runs late in each frame and counts a pearl the first time its index and generation are seen.
  // The generation matters because an index may be used again for a new object. The callback holds
  // references to locals, so it is removed at the end of the test.
  int token = FrameLoop::AddLateCallback([&] {
    for (ILiveContent* o : ILiveContent::all())
      if (std::string_view(o->ClassName()) == "Pearl" &&
          known.insert({o->handleIndex(), o->handleGeneration()}).second)
        ++fresh;
  });
  // The swap rule does not offer pearls; the booster itself runs on any board.
  const Template* pearls = BoosterAssistant::FindByItem(ItemID::pearl);
  ASSERT_NE(pearls, nullptr);
  EXPECT_FALSE(BoosterAssistant::Validate(*pearls->As<IBooster>()));
  // Hands the booster straight to the session, past the check in `Choose` that would refuse it.
  // Setting `boosterSelected` as well lets the game leave the pre-level page.
  SessionInfo::current->SetBooster(pearls->As<IBooster>());
  SessionInfo::current->boosterSelected = true;
  ASSERT_TRUE(g.RunUntilWaiting());
  ASSERT_EQ(Count(ItemID::pearl), 0) << "the pearls booster ran";
  EXPECT_EQ(fresh, 8u) << "eight pearls at once";
  ASSERT_EQ(SessionInfo::current->GetReactions().size(), 1u);
  auto* provider = dynamic_cast<ChipsProvider*>(SessionInfo::current->GetReactions()[0].get());
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->movesPeriod.min, 5);
  EXPECT_EQ(provider->movesPeriod.max, 5);
  // With a period of 5, moves 1 to 4 bring nothing, move 5 brings two pearls and move 6 again
  // nothing, which shows that the count starts over after a delivery.
  for (int move = 1; move <= 6; ++move) {
    // Only the counter is cleared. `known` is kept, so pearls from earlier moves that still lie on
    // the board are not counted again.
    fresh = 0;
    auto moves = g.swapRule()->FindMoves();
    ASSERT_FALSE(moves.empty());
    auto& m = moves.front();
    // The side is worked out from the two slots: from (2, 3) to (3, 3) is Right, and from (2, 3)
    // to (2, 4) is Top. This relies on the found moves pointing right or up.
    ASSERT_EQ(g.Swap(m.from, m.to.x > m.from.x ? Side::Right : Side::Top), ActionOutcome::Kept);
    EXPECT_EQ(fresh, move == 5 ? 2u : 0u) << "move " << move;
  }
  FrameLoop::RemoveCallback(token);
}

TEST_F(BoostersTest, ASurpriseWithNothingValidInsideEndsAndGivesItselfBack) {
  // A surprise that can only turn into paint, which the swap rule does not take.
  std::ofstream(root() / "odd_surprise.xml")
      << "<content><template name=\"OnlyPaint\" class=\"SurpriseBooster\" path=\"Boosters\" "
         "itemID=\"surprise\"><boostersInside template=\"Paint\"/></template></content>";
  auto& g = Waiting(BoardLevel());
  CurrentUser::main->SetItem(ItemID::surprise, 1);
  const std::string board = g.BoardText();
  const int moves = g.movesLeft();
  // Set directly in the session, because the test is about what the surprise does once it runs,
  // not about whether it may be pressed.
  SessionInfo::current->SetBooster(Content::GetTemplate<IBooster>("OnlyPaint"));
  ASSERT_NE(SessionInfo::current->mBooster, nullptr);
  g.Step();
  EXPECT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(Count(ItemID::surprise), 1);
  EXPECT_EQ(g.BoardText(), board);
  EXPECT_EQ(g.movesLeft(), moves);
  EXPECT_EQ(BoosterAssistant::main->lastRefusal, BoosterRefusal::NoTarget);
}

TEST_F(BoostersTest, ASurpriseRunsAnInnerBoosterTheLevelOffersAndSpendsItself) {
  auto& g = AtMenu(BoardLevel());
  CurrentUser::main->SetItem(ItemID::surprise, 1);
  // With no extra moves in stock, the five moves gained below can only come from the surprise, and
  // the count staying 0 shows that the inner booster is not charged.
  CurrentUser::main->SetItem(ItemID::extramoves, 0);
  const int moves = g.movesLeft();
  // Of extra moves, paint and pearls only extra moves are offered under the swap rule.
  EXPECT_EQ(g.Play(BoosterAction{"surprise", std::nullopt}), ActionOutcome::Kept);
  EXPECT_EQ(g.movesLeft(), moves + 5);
  EXPECT_EQ(Count(ItemID::surprise), 0);
  EXPECT_EQ(Count(ItemID::extramoves), 0);
}

/// Bad input: each refused on screen, nothing consumed, the board as it was.
struct Refusal {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  BoosterAction action;
  /// Items to hold of the booster's kind.
  int count;
  // Empty when the case does not look at the recorded reason, as for a pick on a hole, which ends
  // in OffBoard.
  std::optional<BoosterRefusal> kind;
  ActionOutcome outcome;
};

class BoosterRefusalTest : public BoostersTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BoosterRefusalTest, IsRefusedAndCostsNothing) {
  const Refusal& r = GetParam();
  LevelText level = BoardLevel();
  // Rows are written from the top while y counts from the bottom: the hole in the third of six
  // rows, fourth column, is slot (3, 3). The ice below covers (1, 1). The parameter cases aim at
  // these two slots.
  level.rows = {"??????", "??????", "???#??", "??????", "??????", "??????"};
  level.extra[{1, 1}] = "<c name=\"Ice\" type=\"1\"/>";
  auto& g = Waiting(level);
  ItemID item = *ItemIDFromName(r.action.booster);
  CurrentUser::main->SetItem(item, r.count);
  const std::string board = g.BoardText();
  const int moves = g.movesLeft();
  // Cleared first, so that the reason read after `Play` comes from this action and not from an
  // earlier one.
  BoosterAssistant::main->lastRefusal = BoosterRefusal::None;
  EXPECT_EQ(g.Play(r.action), r.outcome);
  if (r.kind) {
    EXPECT_EQ(BoosterAssistant::main->lastRefusal, *r.kind);
  }
  if (r.outcome == ActionOutcome::Refused) {
    EXPECT_FALSE(g.TakeRefusal().empty());
  }
  EXPECT_EQ(Count(item), r.count);
  EXPECT_EQ(g.BoardText(), board);
  EXPECT_EQ(g.movesLeft(), moves);
  EXPECT_EQ(SessionInfo::current->mBooster, nullptr) << "nothing left pending";
  g.Step(10);
  EXPECT_EQ(g.mode(), PlayingMode::Wait);
  EXPECT_NE(UIAssistant::main->GetCurrentPage()->name, "Store") << "the shop is closed again";
}

// Cases other than NoneLeft hold two items, so their refusal cannot come from an empty stock. The
// function at the end turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Boosters, BoosterRefusalTest,
    ::testing::Values(
        Refusal{
            "NoneLeft", {"glove", int2{2, 2}}, 0, BoosterRefusal::NoItems, ActionOutcome::Refused},
        Refusal{"OnAHole", {"firework", int2{3, 3}}, 2, std::nullopt, ActionOutcome::OffBoard},
        Refusal{"OnABlockedSlot",
                {"tornado", int2{1, 1}},
                2,
                BoosterRefusal::NoTarget,
                ActionOutcome::Refused},
        Refusal{"GloveOnIce",
                {"glove", int2{1, 1}},
                2,
                BoosterRefusal::NoTarget,
                ActionOutcome::Refused},
        Refusal{"RuleRefusesPaint",
                {"paint", std::nullopt},
                2,
                BoosterRefusal::NotOffered,
                ActionOutcome::Refused},
        Refusal{"SingleUseAfterTheStart",
                {"extramoves", std::nullopt},
                2,
                BoosterRefusal::TooLate,
                ActionOutcome::Refused}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoostersTest, BarBoostersAreRefusedWhileADialogueLimitsThem) {
  auto& g = Waiting(BoardLevel());
  CurrentUser::main->SetItem(ItemID::glove, 2);
  CurrentUser::main->SetItem(ItemID::tornado, 2);
  // While this list is not empty, boosters outside it are refused as Disabled, and the listed
  // glove still works.
  SessionInfo::current->settings.onlyBoosters = {ItemID::glove};
  EXPECT_EQ(g.Play(BoosterAction{"tornado", int2{2, 2}}), ActionOutcome::Refused);
  EXPECT_EQ(BoosterAssistant::main->lastRefusal, BoosterRefusal::Disabled);
  EXPECT_EQ(g.Play(BoosterAction{"glove", int2{2, 2}}), ActionOutcome::Kept);
  // This switch outranks the list: the glove is now refused too, so its count goes from 2 to 1 for
  // the single use above and stays there.
  SessionInfo::current->settings.mBoostersEnable = false;
  EXPECT_EQ(g.Play(BoosterAction{"glove", int2{2, 3}}), ActionOutcome::Refused);
  EXPECT_EQ(Count(ItemID::glove), 1);
  EXPECT_EQ(Count(ItemID::tornado), 2);
}

TEST_F(BoostersTest, TheBarAndThePageOfferWhatTheSwapRuleTakesInNameOrder) {
  Waiting(BoardLevel());
  auto names = [](bool multiple) {
    std::vector<std::string> out;
    for (const Template* t : BoosterAssistant::Offered(multiple)) out.push_back(t->name);
    return out;
  };
  // `true` asks for the boosters of the bar and `false` for those of the pre-level page. Paint and
  // the pearls appear in neither, as the swap rule does not take them.
  EXPECT_THAT(names(true), ::testing::ElementsAre("Firework", "Glove", "Tornado"));
  EXPECT_THAT(names(false), ::testing::ElementsAre("ExtraMoves", "Surprise"));
}

/// A goal that a glove would spoil, and that keeps the corner slot out of every booster's reach.
class NoGloveGoal : public StarsGoal {
  CHIPFALL_LIVE_CLASS(NoGloveGoal)
 public:
  // Called with no target when the question is whether the level offers the booster at all, and
  // with a slot when one is picked. The tornado passes with null and with (2, 2) but not with (0,
  // 0); the glove fails in each case.
  bool AcceptsBooster(const IBooster& booster, const Slot* target) override {
    if (booster.itemID == ItemID::glove) return false;
    return !target || target->position != int2{0, 0};
  }
};

TEST_F(BoostersTest, AGoalsHookTakesBoostersOffTheLevelAndSlotsOutOfTheirReach) {
  // The class must be registered and the template file written before the game loads its content,
  // since the level's goal names the template and the template names the class.
  ClassFactory::Register<NoGloveGoal>("NoGloveGoal");
  std::ofstream(root() / "no_glove_goal.xml")
      << "<content><template name=\"NoGloveGoal\" class=\"NoGloveGoal\" path=\"Goals\"/>"
         "</content>";
  LevelText level = BoardLevel();
  level.goals = "<goal type=\"NoGloveGoal\"/>";
  auto& g = Waiting(level);
  CurrentUser::main->SetItem(ItemID::glove, 2);
  CurrentUser::main->SetItem(ItemID::tornado, 2);
  std::vector<std::string> offered;
  for (const Template* t : BoosterAssistant::Offered(true)) offered.push_back(t->name);
  EXPECT_THAT(offered, ::testing::ElementsAre("Firework", "Tornado"));
  // The two refusals differ in kind: the glove is not offered on this level at all, while the
  // tornado is offered and only the corner slot is no target for it. Neither costs an item, so one
  // tornado is spent, by the last pick.
  EXPECT_EQ(g.Play(BoosterAction{"glove", int2{2, 2}}), ActionOutcome::Refused);
  EXPECT_EQ(BoosterAssistant::main->lastRefusal, BoosterRefusal::NotOffered);
  EXPECT_EQ(g.Play(BoosterAction{"tornado", int2{0, 0}}), ActionOutcome::Refused);
  EXPECT_EQ(BoosterAssistant::main->lastRefusal, BoosterRefusal::NoTarget);
  EXPECT_EQ(g.Play(BoosterAction{"tornado", int2{2, 2}}), ActionOutcome::Kept);
  EXPECT_EQ(Count(ItemID::glove), 2);
  EXPECT_EQ(Count(ItemID::tornado), 1);
}

}  // namespace
}  // namespace chipfall::test

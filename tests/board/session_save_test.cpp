// Saving the session at its save points and restoring it at the next start.
#include <gmock/gmock.h>

#include "board/session_info.h"
#include "board/slot.h"
#include "common/game_fixture.h"
#include "level/level_assistant.h"
#include "level/level_design.h"
#include "platform/sqlite_settings_store.h"
#include "presentation/ui_assistant.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

// These tests follow a session into the settings store, under the key "lastSession", and back out
// of it. SavingGame hands a store to a new game with saving on and keeps a plain pointer to it, so
// a test can read or delete what play has written. Saved text is either produced by real play or
// written by hand with Doc and Attributes, then restored through SessionInfo::FromXml or by
// letting a game load. The list of shown pages tells a resumed level from a fall back to the level
// list.
class SessionSaveTest : public GameTest {
 protected:
  void SetUp() override { AddLevel(LevelText::OpenLevel()); }
  /// A game with saving on over a store the test can read.
  HeadlessGame& SavingGame(std::unique_ptr<ISettingsStore> s = nullptr) {
    if (!s) s = std::make_unique<MemorySettingsStore>();
    // The pointer is taken before the store is moved into the game. The game owns the store from
    // then on, so each call of SavingGame replaces the pointer along with the game.
    store = s.get();
    auto& g = MakeGame(7, std::move(s), true);
    // A test may call this more than once. Without removing the earlier handler, every page would
    // be recorded twice.
    UIAssistant::onShowPage.Remove(pageToken);
    pageToken = UIAssistant::onShowPage.Add(
        [this](const UIAssistant::Page& p) { pages.push_back(p.name); });
    return g;
  }
  // The handler captures the fixture while the event is static and outlives it, so it has to be
  // removed before the fixture goes.
  void TearDown() override {
    UIAssistant::onShowPage.Remove(pageToken);
    GameTest::TearDown();
  }
  // The result is empty when the store has no such entry, which differs from an entry with empty
  // text.
  std::optional<std::string> Saved() { return store->Get("lastSession"); }
  // The element has all its child sections, empty except for the slots, so a case can break one
  // part and leave the rest well formed.
  static std::string Doc(const std::string& attributes, const std::string& slots = "") {
    return "<session " + attributes + "><rule/><slots>" + slots +
           "</slots><bigObjects/><goals/><reactions/><extensions/></session>";
  }
  // The mask text is a list of from:to colour numbers. The default sends 0 to 3, 1 to 0 and 2 to
  // 5, so none of its colours maps to itself and an extra pass through the mask would show.
  static std::string Attributes(int level = 1, const std::string& mask = "0:3,1:0,2:5") {
    return "level_number=\"" + std::to_string(level) +
           "\" score=\"17\" moves_count=\"4\" color_mask=\"" + mask +
           "\" boosterSelected=\"True\" deepIndex=\"0\"";
  }
  ISettingsStore* store = nullptr;
  std::vector<std::string> pages;
  int pageToken = 0;
};

TEST_F(SessionSaveTest, PlayBeginsWithAForcedSaveAndEachTurnSavesAgain) {
  auto& g = SavingGame();
  g.Start(*g.FindLevel("1", nullptr));
  ASSERT_TRUE(g.RunUntilWaiting());
  // No move has been made yet, so this entry can only come from the save at the start of play,
  // with all 12 moves.
  auto first = Saved();
  ASSERT_TRUE(first);
  EXPECT_THAT(*first, HasSubstr("moves_count=\"12\""));
  ASSERT_EQ(g.Swap({2, 0}, Side::Top), HeadlessGame::SwapOutcome::Kept);
  // The save of the turn is already in the store when Swap returns; no further frames are needed.
  auto second = Saved();
  ASSERT_TRUE(second);
  EXPECT_THAT(*second, HasSubstr("moves_count=\"11\""));
  EXPECT_THAT(*second, HasSubstr("score=\"" + std::to_string(g.score()) + "\""));
}

TEST_F(SessionSaveTest, ADocumentRoundTripsTheSessionValues) {
  auto& g = SavingGame();
  g.Start(*g.FindLevel("1", nullptr));
  ASSERT_TRUE(g.RunUntilWaiting());
  ASSERT_EQ(g.Swap({2, 0}, Side::Top), HeadlessGame::SwapOutcome::Kept);
  auto& live = *SessionInfo::current;
  live.deepIndex = 0;
  std::string text = live.ToXml();
  auto restored = SessionInfo::FromXml(text);
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->score, live.score);
  EXPECT_EQ(restored->GetMovesCount(), live.GetMovesCount());
  EXPECT_EQ(restored->colorMask.pairs(), live.colorMask.pairs());
  EXPECT_EQ(restored->boosterSelected, live.boosterSelected);
  EXPECT_EQ(restored->goals.size(), 1u);
  // Every slot comes back with its chip's real colour and the generators with it.
  ASSERT_EQ(restored->design().slots.size(), Slot::all().size());
  // Slots are matched with the live board by position, so the order in which they were written
  // does not matter.
  for (auto& s : restored->design().slots) {
    Slot* slot = Slot::HasSlot(s.position);
    ASSERT_TRUE(slot);
    SlotContent* chip = s.chip();
    // An empty slot must stay empty and a filled one filled; only then are the colours worth
    // comparing.
    ASSERT_EQ(chip != nullptr, slot->chip() != nullptr) << s.position.ToString();
    if (chip) {
      EXPECT_EQ((*chip)["color"].ItemColor, slot->chip()->colorOr()) << s.position.ToString();
    }
    // The generators belong to the top row, which is y = 3 on this board of four rows, and must
    // not turn up elsewhere.
    EXPECT_EQ(s.HasContent("Generator"), s.position.y == 3);
  }
  // Writing the restored values again gives the same root.
  EXPECT_EQ(text.substr(0, text.find('>')), live.ToXml().substr(0, text.find('>')));
}

TEST_F(SessionSaveTest, TheMaskTextRestoresItsPairsInOrder) {
  SavingGame();
  auto s = SessionInfo::FromXml(Doc(Attributes()));
  ASSERT_TRUE(s);
  EXPECT_THAT(s->colorMask.pairs(), ElementsAre(Pair(ItemColor::Red, ItemColor::Yellow),
                                                Pair(ItemColor::Green, ItemColor::Red),
                                                Pair(ItemColor::Blue, ItemColor::Orange)));
  EXPECT_EQ(s->score, 17);
  EXPECT_EQ(s->GetMovesCount(), 4);
  EXPECT_TRUE(s->boosterSelected);
  // The catalogue's own design is untouched.
  EXPECT_EQ(LevelAssistant::main->GetDesign(1)->movesCount, 12);
  // The document holds 4 moves and no slots, so a restore that wrote into the shared design would
  // change the 12 moves or the 16 slots seen here.
  EXPECT_EQ(LevelAssistant::main->GetDesign(1)->slots.size(), 16u);
}

TEST_F(SessionSaveTest, ASlotWithOnlyAnUnknownPieceComesBackEmpty) {
  SavingGame();
  auto s = SessionInfo::FromXml(Doc(Attributes(),
                                    "<slot position=\"(0, 0)\"><NoSuchPiece color=\"1\"/></slot>"
                                    "<slot position=\"(1, 0)\"><SimpleChip color=\"2\"/></slot>"));
  ASSERT_TRUE(s);
  // The unknown piece is dropped but its slot is not, otherwise the board would lose a cell.
  ASSERT_EQ(s->design().slots.size(), 2u);
  EXPECT_TRUE(s->design().slots[0].content.empty());
  // The default mask sends 2 to 5, so a chip masked a second time would come back Orange instead
  // of Blue.
  ASSERT_EQ(s->design().slots[1].content.size(), 1u);
  // A saved real colour is kept, not sent through the mask again.
  EXPECT_EQ((*s->design().slots[1].chip())["color"].ItemColor, ItemColor::Blue);
}

TEST_F(SessionSaveTest, ABrokenStoredSessionIsLoggedAndKeptAndTheLevelListShows) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // The cases run from text that does not parse, through missing or bad attributes and mask pairs,
  // to bad chip colours. The last field is a part of the logged reason, so a case cannot pass by
  // failing for some other cause.
  for (const Case& c : {
           Case{"NotXml", "<session level_number=", "cannot be restored"},
           Case{"MissingAttribute", Doc("level_number=\"1\" score=\"1\""), "moves_count"},
           Case{"NotANumber",
                Doc("level_number=\"x1\" score=\"1\" moves_count=\"4\" color_mask=\"\" "
                    "boosterSelected=\"True\" deepIndex=\"0\""),
                "level_number"},
           Case{"LevelGone", Doc(Attributes(9)), "no level 9"},
           Case{"BadMask", Doc(Attributes(1, "0-3")), "colour mask"},
           Case{"MaskToNoColour", Doc(Attributes(1, "0:3,1:9,2:5")), "9, which is not a colour"},
           Case{"MaskFromNoColour", Doc(Attributes(1, "0:3,-1:0")), "-1, which is not a colour"},
           Case{"MaskToUnknown", Doc(Attributes(1, "0:100")), "100, which is not a colour"},
           Case{"ChipOfNoColour",
                Doc(Attributes(), "<slot position=\"(1, 0)\"><SimpleChip color=\"7\"/></slot>"),
                "is not a colour value (\"7\")"},
           Case{"ChipColourNotANumber",
                Doc(Attributes(), "<slot position=\"(1, 0)\"><SimpleChip color=\"red\"/></slot>"),
                "is not a colour value"},
           Case{"ChipWithoutColour",
                Doc(Attributes(), "<slot position=\"(1, 0)\"><SimpleChip/></slot>"),
                "\"color\" is missing"},
       }) {
    SCOPED_TRACE(c.name);
    auto s = std::make_unique<MemorySettingsStore>();
    // The text is stored before the game is made, so that loading finds it as if an earlier run
    // had left it.
    s->Set("lastSession", c.text);
    auto& g = SavingGame(std::move(s));
    LogCapture log;
    // Pages shown while the game was being made are dropped; only what loading shows counts.
    pages.clear();
    g.world().StartLoading();
    g.Step(5);
    EXPECT_TRUE(log.Contains("The saved session cannot be restored", LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.message, LogLevel::Error));
    // The list must be the only page: the level may not open even for a moment before loading
    // gives up.
    EXPECT_THAT(pages, ElementsAre("LevelList"));
    EXPECT_FALSE(g.playing());
    // The entry stays exactly as it was, so a failed restore does not destroy the player's
    // session.
    EXPECT_EQ(Saved(), c.text);
  }
}

TEST_F(SessionSaveTest, ASavedSessionIsResumedAtStartWithoutTheLevelList) {
  auto file = root() / "settings.db";
  std::string board;
  int score = 0;
  {
    auto& g = SavingGame(std::make_unique<SqliteSettingsStore>(file));
    g.Start(*g.FindLevel("1", nullptr));
    ASSERT_TRUE(g.RunUntilWaiting());
    ASSERT_EQ(g.Swap({2, 0}, Side::Top), HeadlessGame::SwapOutcome::Kept);
    // The board and the score are copied here because the second game below replaces this one.
    board = g.BoardText();
    score = g.score();
  }
  pages.clear();
  // The second game opens the same file through a store of its own, so it reads what the first one
  // left on disk.
  auto& g = SavingGame(std::make_unique<SqliteSettingsStore>(file));
  // No level is chosen here, unlike with Start; loading has to find the saved session and enter
  // its level by itself.
  g.world().StartLoading();
  ASSERT_TRUE(g.RunUntilWaiting());
  EXPECT_THAT(pages, Not(::testing::Contains("LevelList")));
  EXPECT_THAT(pages, ::testing::Contains("Field"));
  EXPECT_EQ(g.BoardText(), board);
  EXPECT_EQ(g.score(), score);
  // One of the 12 moves was spent before the restart, and resuming neither gives it back nor takes
  // another.
  EXPECT_EQ(g.movesLeft(), 11);
  // Resuming must also select the level, as nothing in this run has picked it from the list.
  ASSERT_TRUE(LevelDesign::selected);
  EXPECT_EQ(LevelDesign::selected->number, 1);
}

TEST_F(SessionSaveTest, ANonForcedSaveWhileSavingIsOffWritesNothing) {
  auto& g = SavingGame();
  g.Start(*g.FindLevel("1", nullptr));
  ASSERT_TRUE(g.RunUntilWaiting());
  // The entry from the start of play is removed first, so its presence afterwards shows whether
  // Save wrote.
  store->Delete("lastSession");
  auto& s = *SessionInfo::current;
  s.settings.allowsToSave = false;
  s.Save(false);
  EXPECT_FALSE(Saved());
  // A forced save goes ahead even though saving is still switched off.
  s.Save(true);
  EXPECT_TRUE(Saved());
}

TEST_F(SessionSaveTest, WinningOrLosingDeletesTheEntry) {
  auto& g = SavingGame();
  g.Start(*g.FindLevel("1", nullptr));
  ASSERT_TRUE(g.RunUntilWaiting());
  // Without an entry at this point, its absence at the end would prove nothing.
  ASSERT_TRUE(Saved());
  SessionInfo::current->rule->Fail();
  // The end plays out over several frames. The loop stops at the end of the session or after 600
  // frames, so a session that never ends fails the check below instead of hanging.
  for (int i = 0; i < 600 && !g.ended(); ++i) g.Step();
  EXPECT_EQ(g.result(), "lose");
  EXPECT_FALSE(Saved());
}

}  // namespace
}  // namespace chipfall::test

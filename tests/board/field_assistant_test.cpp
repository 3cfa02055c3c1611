// Building the board from a level: pieces, multi-slot pieces, broken boards and pieces added in
// play.
#include "board/field_assistant.h"

#include <gmock/gmock.h>

#include <fstream>
#include <regex>

#include "board/piece_capabilities.h"
#include "board/session_info.h"
#include "board/slot_content.h"
#include "common/game_fixture.h"
#include "presentation/ui_assistant.h"

namespace chipfall::test {
namespace {

/// A 2×2 crate: a block over four slots, anchored at its bottom-left slot.
class BigCrate : public IBlock, public IBigObject {
  CHIPFALL_LIVE_CLASS(BigCrate)
 public:
  std::vector<Slot*> slots;
  std::vector<Slot*>& GetSlots() override { return slots; }
  void BigSetup(Slot* anchor) override {
    Setup(anchor);
    // Fills `slots` with the covered slots, the anchor included: anchored at (3, 4) it holds (3,
    // 4), (4, 4), (3, 5) and (4, 5).
    BigObjectHelper::Setup(anchor, slots, this);
  }
  std::vector<int2> Shape() override { return BigObjectHelper::DefaultShape(); }
};

// The rows name no colours, so a test on this board reads a chip's colour from its slot instead of
// expecting a certain one.
LevelText SixBySix() {
  LevelText l;
  l.rows = std::vector<std::string>(6, "??????");
  return l;
}

class FieldAssistantTest : public GameTest {
 protected:
  void SetUp() override {
    ClassFactory::Register<BigCrate>("BigCrate");
    // The template names its class by the string registered above. Both must be in place before
    // Run makes the game and starts a level that uses the crate.
    std::ofstream(root() / "crates.xml")
        << "<content><template name=\"BigCrate\" class=\"BigCrate\" shortName=\"B\" "
           "path=\"Blocks\"/></content>\n";
  }
  static std::string Crate(int2 at) {
    return "<bigObject position=\"" + LevelText::Coord(at) +
           "\"><c name=\"BigCrate\" type=\"1\"/></bigObject>";
  }
  /// Starts the level and lets the board build and settle (or the level end).
  HeadlessGame& Run(const LevelText& l) {
    AddLevel(l);
    auto& g = MakeGame();
    // Added before Start so that pages shown while the level is being built are recorded too. The
    // lambda holds `this`, so TearDown has to remove it by its token before the fixture goes.
    pages_ = UIAssistant::onShowPage.Add(
        [this](const UIAssistant::Page& p) { pages.push_back(p.name); });
    g.Start(*g.FindLevel("1", nullptr));
    // The result is ignored on purpose of the callers: a level that ends early never waits for a
    // move, and the tests then look at ended() and the recorded pages.
    g.RunUntilWaiting(600);
    return g;
  }
  void TearDown() override {
    UIAssistant::onShowPage.Remove(pages_);
    GameTest::TearDown();
  }
  std::vector<std::string> pages;
  int pages_ = 0;
};

TEST_F(FieldAssistantTest, UnknownPiecesAreSkippedAndACrateCoversItsFourSlots) {
  LevelText l = SixBySix();
  l.extra[{0, 0}] = "<c name=\"NoSuchPiece\" type=\"1\"/>";
  l.bigObjects = Crate({3, 4});
  auto& g = Run(l);
  ASSERT_TRUE(g.playing());
  // The unknown piece costs the slot nothing else: it still gets its chip and merely has no block.
  ASSERT_NE(Slot::HasSlot(0, 0)->chip(), nullptr);
  EXPECT_EQ(Slot::HasSlot(0, 0)->block, nullptr);
  auto* crate = dynamic_cast<BigCrate*>(Slot::HasSlot(3, 4)->block);
  ASSERT_NE(crate, nullptr);
  std::vector<int2> covered;
  for (Slot* s : crate->slots) covered.push_back(s->position);
  EXPECT_THAT(covered, ::testing::ElementsAre(int2{3, 4}, int2{4, 4}, int2{3, 5}, int2{4, 5}));
  for (int2 p : covered) EXPECT_EQ(Slot::HasSlot(p)->block, crate);
  EXPECT_EQ(Slot::HasSlot(5, 5)->block, nullptr);
}

TEST_F(FieldAssistantTest, ACrateOffTheBoardEndsTheLevelWithItsMessage) {
  LevelText l = SixBySix();
  // The columns run from 0 to 5, so a crate anchored at x = 5 also needs x = 6, where there is no
  // slot.
  l.bigObjects = Crate({5, 4});
  LogCapture log;
  auto& g = Run(l);
  EXPECT_TRUE(log.Contains("The big object is located in the place without slot", LogLevel::Error));
  EXPECT_TRUE(g.ended());
  EXPECT_FALSE(g.playing());
  // The slots already built are gone as well, so no half-finished board remains.
  EXPECT_TRUE(Slot::all().empty());
  EXPECT_EQ(pages.back(), "LevelList");
}

TEST_F(FieldAssistantTest, WithoutASlotTemplateTheLevelEndsWithItsMessage) {
  std::ifstream in(root() / "pieces.xml");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Cuts just the self-closing Slot element, since [^>]* cannot run past the end of its tag. The
  // reading stream is closed before the same path is rewritten, and the temporary output stream is
  // flushed at the end of its statement, before Run.
  text = std::regex_replace(text, std::regex("<template name=\"Slot\"[^>]*/>"), "");
  std::ofstream(root() / "pieces.xml") << text;
  LogCapture log;
  auto& g = Run(SixBySix());
  EXPECT_TRUE(log.Contains("slot template is missing", LogLevel::Error));
  EXPECT_TRUE(g.ended());
  EXPECT_EQ(pages.back(), "LevelList");
}

TEST_F(FieldAssistantTest, AddingABombOntoAChipKeepsItsColourAndHidesTheChipQuietly) {
  auto& g = Run(SixBySix());
  ASSERT_TRUE(g.playing());
  Slot* slot = Slot::HasSlot(2, 2);
  IChip* old = slot->chip();
  ItemColor color = old->colorOr();
  int prepared = 0, destroyed = 0, crushed = 0;
  // Counts the replaced chip alone, while the next two listeners count events from the whole
  // board. The steps below leave time for late events: one preparation is expected, but no
  // destruction and no crush.
  Project::onSlotContentPrepareToDestroy.Add([&](ISlotContent* c) { prepared += c == old; });
  Project::onSlotContentDestroyed.Add([&](ISlotContent*) { ++destroyed; });
  Project::onChipCrush.Add([&] { ++crushed; });
  auto* bomb =
      FieldAssistant::main->Add(Content::GetTemplate("SquareBomb"), slot, ItemColor::Unknown);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(slot->chip(), bomb);
  EXPECT_EQ(bomb->colorOr(), color);
  EXPECT_TRUE(old->destroyed());
  g.Step(10);
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(crushed, 0);
}

TEST_F(FieldAssistantTest, EachChipTakesItsOwnSlotsColour) {
  LevelText l;
  l.rows = {"rgbr", "gbrr", "rrgb"};
  l.generators = false;
  auto& g = Run(l);
  ASSERT_TRUE(g.playing());
  auto& mask = SessionInfo::current->colorMask;
  // The level text lists the top row first while y = 0 is the bottom row, so these are the level's
  // rows in reverse. They contain no run of three, so no match moves the chips before they are
  // compared.
  const char* rows[] = {"rrgb", "gbrr", "rgbr"};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      // The letter's index is the level's colour number, which the session's mask maps to the
      // colour on the board: at (2, 0) the letter is g, index 1, so the chip must have mask.Get of
      // colour 1.
      auto level = static_cast<ItemColor>(std::string("rgbypo").find(rows[y][x]));
      EXPECT_EQ(Slot::HasSlot(x, y)->chip()->colorOr(), mask.Get(level)) << x << "," << y;
    }
}

}  // namespace
}  // namespace chipfall::test

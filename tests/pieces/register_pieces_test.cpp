// The shipped piece templates and what every piece class answers: rewards and rule membership.
#include "pieces/register_pieces.h"

#include <gmock/gmock.h>

#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "board/slot_generator.h"
#include "board_fixture.h"
#include "pieces/chips/cross_bomb.h"
#include "pieces/chips/gray_bomb.h"
#include "pieces/chips/simple_bomb.h"
#include "pieces/chips/simple_chip.h"
#include "platform/xml.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks the shipped piece templates and what the piece classes answer about rewards and rules.
// SetUp registers the slot classes that the content file needs besides the pieces. LoadShipped
// creates a new registry, reads the file into it and returns the load errors, so an empty list
// means success. The other tests do without the shipped file: they register templates in code,
// parse a one-line document, use bare objects or ask the class factory.
class PieceTemplatesTest : public PieceBoardTest {
 protected:
  void SetUp() override {
    PieceBoardTest::SetUp();
    ClassFactory::Register<Slot>("Slot");
    ClassFactory::Register<SlotGenerator>("SlotGenerator");
  }
  std::vector<std::string> LoadShipped() {
    // The fixture registered "Slot" in code; the file's own one is read into a fresh registry.
    content_.reset();
    content_ = std::make_unique<Content>();
    return Content::main->LoadDocument(
        LoadXmlFile(std::string(CHIPFALL_TEST_DIR) + "/../content/pieces.xml"));
  }
  // Null until LoadShipped fills it. The test goes on reading templates through plain pointers
  // after that call, so the registry has to live as long as the fixture.
  std::unique_ptr<Content> content_;
};

TEST_F(PieceTemplatesTest, ShippedTemplatesLoadWithTheirShapes) {
  ASSERT_THAT(LoadShipped(), ElementsAre());
  struct Expected {
    const char* name;
    const char* shortName;
  };
  // Short names differ by case alone in two pairs, X and x for the cross bombs, G and g for the
  // generator and the gray bomb, so the comparison must stay case-sensitive.
  for (Expected e :
       {Expected{"SimpleChip", "C"}, Expected{"SquareBomb", "Q"}, Expected{"LineBombH", "H"},
        Expected{"LineBombV", "V"}, Expected{"CrossBomb", "X"}, Expected{"GrayBomb", "g"},
        Expected{"CrossGrayBomb", "x"}, Expected{"Generator", "G"}}) {
    SCOPED_TRACE(e.name);
    auto* piece = Content::GetTemplate<ISlotContent>(e.name);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->shortName, e.shortName);
    // A piece that cannot be destroyed may lack the clip; one that can must bring it.
    if (piece->destroyable()) {
      EXPECT_NE(piece->animator.GetClip("Destroying"), nullptr);
    }
  }
  EXPECT_NE(Content::GetTemplate<Slot>("Slot"), nullptr);
  // ElementsAre also checks the order: sides come out clockwise from the top, so a horizontal bomb
  // lists Right before Left.
  EXPECT_THAT(Content::GetTemplate<CrossBomb>("LineBombH")->Sides(),
              ElementsAre(Side::Right, Side::Left));
  EXPECT_THAT(Content::GetTemplate<CrossBomb>("LineBombV")->Sides(),
              ElementsAre(Side::Top, Side::Bottom));
  EXPECT_THAT(Content::GetTemplate<CrossBomb>("CrossBomb")->Sides(),
              ElementsAre(Side::Top, Side::Right, Side::Bottom, Side::Left));
  EXPECT_THAT(Content::GetTemplate<CrossGrayBomb>("CrossGrayBomb")->Sides(),
              ElementsAre(Side::Top, Side::Right, Side::Bottom, Side::Left));
  EXPECT_EQ(Content::GetTemplate<CrossBomb>("LineBombH")->offset, 0);
}

TEST_F(PieceTemplatesTest, NegativeRayWidthIsRejected) {
  auto errors = Content::main->LoadDocument(LoadXmlText(
      R"(<content><template name="Thin" class="CrossBomb" offset="-1"/></content>)", "bad.xml"));
  // One bad attribute gives one error, which names the document, the line and the attribute. The
  // whole text sits on one line, hence bad.xml:1.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("bad.xml:1"));
  EXPECT_THAT(errors[0], HasSubstr("offset"));
}

TEST_F(PieceTemplatesTest, HitThatStartsTheDestroyingReturnsTheReward) {
  AddTemplate<SimpleChip>("SimpleChip");
  AddTemplate<SimpleBomb>("SquareBomb");
  AddTemplate<CrossBomb>("LineBombH", [](CrossBomb& b) { b.left = b.right = true; });
  AddTemplate<GrayBomb>("GrayBomb");
  AddTemplate<CrossGrayBomb>("CrossGrayBomb");
  MakeBoard(5, 5);
  struct Case {
    const char* name;
    int reward;
  };
  for (Case c : {Case{"SimpleChip", 1}, Case{"SquareBomb", 3}, Case{"LineBombH", 3},
                 Case{"GrayBomb", 3}, Case{"CrossGrayBomb", 3}}) {
    SCOPED_TRACE(c.name);
    Place<ISlotContent>(c.name, {2, 2});
    // The reward is returned by the hit itself, 1 for the chip and 3 for the bombs, while the
    // piece leaves the slot only during the frames that follow.
    EXPECT_EQ(Slot::all().Get({2, 2})->HitAndScore(nullptr), c.reward);
    Frames(60);
    EXPECT_EQ(Slot::all().Get({2, 2})->chip(), nullptr);
  }
}

TEST_F(PieceTemplatesTest, ColourlessBombsBelongToTheClickRuleOnly) {
  NamedRule click("MatchClickRule"), swap("MatchSwapRule"), chain("MatchChainRule");
  GrayBomb gray;
  CrossGrayBomb crossGray;
  // The two bombs have different types, so the casts give the list a common element type.
  for (ILevelRuleExclusive* bomb :
       {static_cast<ILevelRuleExclusive*>(&gray), static_cast<ILevelRuleExclusive*>(&crossGray)}) {
    EXPECT_TRUE(bomb->IsCompatibleWith(&click));
    EXPECT_FALSE(bomb->IsCompatibleWith(&swap));
    EXPECT_FALSE(bomb->IsCompatibleWith(&chain));
    // Without a rule there is no click rule to belong to, so null counts as incompatible.
    EXPECT_FALSE(bomb->IsCompatibleWith(nullptr));
  }
}

TEST_F(PieceTemplatesTest, EveryPieceClassIsRegistered) {
  // These are class names, as used in a template's class attribute, not template names: the
  // SquareBomb template is made from SimpleBomb.
  for (const char* name : {"SimpleChip", "SimpleBomb", "CrossBomb", "GrayBomb", "CrossGrayBomb"})
    EXPECT_TRUE(ClassFactory::Has(name)) << name;
}

}  // namespace
}  // namespace chipfall::test

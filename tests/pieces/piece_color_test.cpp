// Colours of the coloured pieces: set-up from level data and in play, and the saved attribute.
#include "pieces/piece_color.h"

#include <gmock/gmock.h>

#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "board_fixture.h"
#include "level/slot_content.h"
#include "pieces/chips/cross_bomb.h"
#include "pieces/chips/gray_bomb.h"
#include "pieces/chips/simple_bomb.h"
#include "pieces/chips/simple_chip.h"
#include "platform/log.h"
#include "platform/xml.h"

namespace chipfall::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Checks where a piece's colour comes from and how it survives a save. SetUp registers a chip and
// four bombs, makes a small board and splits the physical colours into the session's palette and
// one colour outside it. The tests then supply a colour through play set-up, level data, a
// template attribute or a saved element, and read back the piece, the template or the restored
// info. Cells are reused from case to case, so a piece is hidden before the next one is placed
// there.
class PieceColorTest : public PieceBoardTest {
 protected:
  void SetUp() override {
    PieceBoardTest::SetUp();
    AddTemplate<SimpleChip>("SimpleChip");
    AddTemplate<SimpleBomb>("SquareBomb");
    AddTemplate<CrossBomb>("LineBombH", [](CrossBomb& b) { b.left = b.right = true; });
    AddTemplate<GrayBomb>("GrayBomb");
    AddTemplate<CrossGrayBomb>("CrossGrayBomb");
    MakeBoard(2, 2);
    palette = SessionInfo::current->colorMask.Values();
    // There is no break, so the last colour outside the palette wins. If the palette held them
    // all, offPalette would stay Unknown, which the set-up test rules out before relying on it.
    for (ItemColor c : ItemColorUtils::physiscalColors)
      if (std::find(palette.begin(), palette.end(), c) == palette.end()) offPalette = c;
  }
  std::vector<ItemColor> palette;
  /// A physical colour the session does not use.
  ItemColor offPalette = ItemColor::Unknown;
};

struct SetupCase {
  const char* templateName;
  bool keepsPhysical;
};

TEST_F(PieceColorTest, SetupInPlayKeepsAPhysicalColourOnlyForBombs) {
  ASSERT_EQ(palette.size(), 4u);
  ASSERT_NE(offPalette, ItemColor::Unknown);
  for (SetupCase c : {SetupCase{"SimpleChip", false}, SetupCase{"SquareBomb", true},
                      SetupCase{"LineBombH", true}}) {
    SCOPED_TRACE(c.templateName);
    // One result inside the palette could be chance; repeating the set-up makes a stray colour
    // likely to show.
    for (int round = 0; round < 20; ++round) {
      auto* unknown = Place<ISlotContent>(c.templateName, {0, 0}, ItemColor::Unknown);
      dynamic_cast<INeedToBeSetup*>(unknown)->OnSetup(unknown->slot);
      EXPECT_THAT(palette, Contains(unknown->colorOr()));
      EXPECT_EQ(unknown->tint, RealColors::Get(unknown->colorOr()));
      unknown->Hide();

      // An off-palette colour separates the two outcomes: a bomb must still have it afterwards,
      // while a chip that ends up inside the palette must have been recoloured.
      auto* physical = Place<ISlotContent>(c.templateName, {1, 0}, offPalette);
      dynamic_cast<INeedToBeSetup*>(physical)->OnSetup(physical->slot);
      if (c.keepsPhysical)
        EXPECT_EQ(physical->colorOr(), offPalette);
      else
        EXPECT_THAT(palette, Contains(physical->colorOr()));
      physical->Hide();
    }
  }
}

TEST_F(PieceColorTest, LevelDataGivesTheColour) {
  for (const char* name : {"SimpleChip", "SquareBomb", "LineBombH"}) {
    SCOPED_TRACE(name);
    // Placed without a colour, so the Orange found later can only have come from the info.
    auto* piece = Place<ISlotContent>(name, {0, 1}, ItemColor::Unknown);
    SlotContent info(name, SlotContent::Type::Chip);
    info["color"].ItemColor = ItemColor::Orange;
    dynamic_cast<INeedToBeSetup*>(piece)->OnSetupByContentInfo(piece->slot, info);
    EXPECT_EQ(piece->colorOr(), ItemColor::Orange);
    EXPECT_EQ(piece->tint, RealColors::Get(ItemColor::Orange));
    piece->Hide();
  }
}

TEST_F(PieceColorTest, TemplateColourIsASetting) {
  auto doc = LoadXmlText(R"(<content>
    <template name="RedBomb" class="SimpleBomb" color="0"/>
    <template name="Plain" class="CrossBomb"/>
  </content>)",
                         "colors.xml");
  EXPECT_TRUE(Content::main->LoadDocument(doc).empty());
  // The attribute holds the colour's number: 0 gives Red, and a template without the attribute
  // stays Unknown.
  EXPECT_EQ(Content::GetTemplate<SimpleBomb>("RedBomb")->color(), ItemColor::Red);
  EXPECT_EQ(Content::GetTemplate<CrossBomb>("Plain")->color(), ItemColor::Unknown);
}

TEST_F(PieceColorTest, SavedColourRoundTrips) {
  for (const char* name : {"SimpleChip", "SquareBomb", "LineBombH"}) {
    SCOPED_TRACE(name);
    auto* piece = Place<ISlotContent>(name, {0, 0}, ItemColor::Purple);
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("c");
    piece->Serialize(element);
    // Pins the number written to saves, 4 for Purple. Renumbering the colours would make existing
    // saves load with different ones.
    EXPECT_STREQ(element.attribute("color").value(), "4");

    SlotContent restored(name, SlotContent::Type::Chip);
    piece->Deserialize(element, restored);
    // Read from the info, because the piece itself was Purple from the start and would prove
    // nothing.
    EXPECT_EQ(restored["color"].ItemColor, ItemColor::Purple);
    piece->Hide();
  }
}

TEST_F(PieceColorTest, ColourlessBombsSaveNothing) {
  for (const char* name : {"GrayBomb", "CrossGrayBomb"}) {
    SCOPED_TRACE(name);
    auto* piece = Place<ISlotContent>(name, {0, 0});
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("c");
    piece->Serialize(element);
    EXPECT_FALSE(element.first_attribute());
    // Even a saved element that does carry a colour, here 2, must not give one to a colourless
    // bomb: the parameter has to be absent, not just Unknown.
    element.append_attribute("color").set_value(2);
    SlotContent restored(name, SlotContent::Type::Chip);
    piece->Deserialize(element, restored);
    EXPECT_FALSE(restored.HasParameter("color"));
    piece->Hide();
  }
}

TEST_F(PieceColorTest, BrokenSavedColourIsReportedAndLeftUnknown) {
  std::vector<std::string> errors;
  int token = Log::AddListener([&](LogLevel level, const std::string& message) {
    if (level == LogLevel::Error) errors.push_back(message);
  });
  struct Case {
    const char* text;  // nullptr: no attribute
    const char* expected;
  };
  // 7 and -1 are numbers but not accepted as colours, so they are reported just like abc. An empty
  // attribute and an absent one are told apart: the first is quoted as "", the second is called
  // missing.
  for (Case c : {Case{"abc", "\"abc\""}, Case{"7", "\"7\""}, Case{"-1", "\"-1\""}, Case{"", "\"\""},
                 Case{nullptr, "missing"}}) {
    SCOPED_TRACE(c.expected);
    errors.clear();
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("c");
    if (c.text) element.append_attribute("color").set_value(c.text);
    SlotContent restored("SquareBomb", SlotContent::Type::Chip);
    // This bomb was never given a template name, so the SquareBomb in the message has to come from
    // restored.
    SimpleBomb{}.Deserialize(element, restored);
    EXPECT_EQ(restored["color"].ItemColor, ItemColor::Unknown);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("SquareBomb"));
    EXPECT_THAT(errors[0], HasSubstr(c.expected));
  }
  Log::RemoveListener(token);
}

}  // namespace
}  // namespace chipfall::test

// The coloured-piece base serves every piece kind: the template setting, the save and the restore.
#include "pieces/colored_piece.h"

#include <gmock/gmock.h>

#include "board/slot_content.h"
#include "level/slot_content.h"
#include "pieces/board_fixture.h"
#include "platform/xml.h"

namespace chipfall::test {
namespace {

/// A coloured block and a coloured modifier: kinds no shipped piece is yet.
class PaintedBlock : public ColoredPiece<IBlock> {
  CHIPFALL_LIVE_CLASS(PaintedBlock)
 public:
  using ColoredPiece::TakeColorOf;
};
class PaintedModifier : public ColoredPiece<ISlotModifier> {
  CHIPFALL_LIVE_CLASS(PaintedModifier)
};

// Registers both classes under the names used in the XML class attributes, then makes two slots so
// that the second test can place a source block and a separate one to repaint.
class ColoredPieceTest : public PieceBoardTest {
 protected:
  void SetUp() override {
    PieceBoardTest::SetUp();
    ClassFactory::Register<PaintedBlock>("PaintedBlock");
    ClassFactory::Register<PaintedModifier>("PaintedModifier");
    MakeBoard(2, 1);
  }
};

// Loads one template of each kind from XML and reads the prototypes directly, without placing a
// piece. The numbers are ItemColor values: 2 gives Blue and 1 gives Green.
TEST_F(ColoredPieceTest, EveryKindReadsItsColourAndTheKindsSettings) {
  auto doc = LoadXmlText(R"(<content>
    <template name="BlueBlock" class="PaintedBlock" color="2" shortName="bb"/>
    <template name="GreenVeil" class="PaintedModifier" color="1" shortName="gv"/>
  </content>)",
                         "painted.xml");
  ASSERT_THAT(Content::main->LoadDocument(doc), ::testing::IsEmpty());
  auto* block = Content::GetTemplate<PaintedBlock>("BlueBlock");
  auto* veil = Content::GetTemplate<PaintedModifier>("GreenVeil");
  EXPECT_EQ(block->color(), ItemColor::Blue);
  EXPECT_EQ(veil->color(), ItemColor::Green);
  // The kind's own settings are still read.
  EXPECT_EQ(block->shortName, "bb");
  EXPECT_EQ(veil->shortName, "gv");
  // The capability is found through the piece.
  EXPECT_EQ(static_cast<ISlotContent*>(block)->colored(), static_cast<IColored*>(block));
}

// Follows a colour from a piece to XML, from there into a level description, and from that onto
// another piece.
TEST_F(ColoredPieceTest, SavedColourRestoresIntoTheDescriptionAndLevelDataPaintsIt) {
  Content::main->AddTemplate("PaintedBlock", std::make_unique<PaintedBlock>(), "Blocks");
  auto* block = Place<PaintedBlock>("PaintedBlock", {0, 0}, ItemColor::Purple);
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("c");
  block->Serialize(element);
  SlotContent restored("PaintedBlock", SlotContent::Type::Block);
  // The result is read from the description, not from the block, which was Purple already and
  // would prove nothing.
  block->Deserialize(element, restored);
  EXPECT_EQ(restored["color"].ItemColor, ItemColor::Purple);

  // Starts Red, so Purple can only have come from the restored description.
  auto* other = Place<PaintedBlock>("PaintedBlock", {1, 0}, ItemColor::Red);
  other->TakeColorOf(restored);
  EXPECT_EQ(other->color(), ItemColor::Purple);
  // The visible tint has to change together with the stored colour.
  EXPECT_EQ(other->tint, RealColors::Get(ItemColor::Purple));
}

}  // namespace
}  // namespace chipfall::test

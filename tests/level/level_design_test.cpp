// Level designs: defaults, parameters, slots, copies and the XML reader and writer.
#include "level/level_design.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "level/level_test_content.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

using test::LevelContentTest;

// A level in the layout shipped level files use (declaration, tabs, extra children).
const char* kShippedLevel = R"~(<?xml version="1.0" encoding="utf-8"?>
<level type="SwapRule" bonus="MovesBonus" number="7" deep="0" deepHeight="12" color="5" size="(2, 1)" star1="150" star2="300" star3="450" moves="25" path="World1/Part2" physic="Bouncy">
	<parameters>
		<param name="seed" value="0.5" coord="(1, 2)" color="3">some text</param>
	</parameters>
	<goals>
		<goal type="CollectGoal">
			<param name="count" value="20" coord="(0, 0)" color="100" />
		</goal>
	</goals>
	<extensions>
		<exten type="Walls">
			<slot coord="(0, 0)">
				<param name="wall" value="1" coord="(0, 0)" color="100" />
			</slot>
			<level name="mode" value="-3" coord="(0, 0)" color="100" />
		</exten>
	</extensions>
	<slots>
		<slot position="(0, 0)">
			<c name="SimpleChip" type="0">
				<p name="color" value="2" coord="(0, 0)" color="2" />
			</c>
		</slot>
		<slot position="(1, 0)">
			<c name="SimpleChip" type="0">
				<p name="color" value="0" coord="(0, 0)" color="0" />
			</c>
			<c name="Ice" type="1" />
		</slot>
	</slots>
	<bigObjects>
		<bigObject position="(0, 0)">
			<c name="BigBox" type="1" />
		</bigObject>
	</bigObjects>
</level>
)~";

// Replaces the first match. Text that is not found fails the test but is returned unchanged, so
// the caller carries on with the unedited level.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(LevelDesign, NewDesignDefaultsAndDerivedAreas) {
  LevelDesign d;
  EXPECT_FALSE(d.type);
  EXPECT_EQ(d.chipPhysic, "");
  EXPECT_EQ(d.number, 0);
  EXPECT_FALSE(d.deep);
  EXPECT_EQ(d.deepHeight, 12);
  EXPECT_EQ(d.colorCount, 4);
  EXPECT_EQ(d.firstStarScore, 100);
  EXPECT_EQ(d.secondStarScore, 200);
  EXPECT_EQ(d.thirdStarScore, 300);
  EXPECT_EQ(d.movesCount, 30);
  EXPECT_EQ(d.fieldSize, int2(5, 5));
  // Parameters and big objects are held through pointers, so both must exist before the next line
  // looks into them.
  ASSERT_TRUE(d.parameters && d.bigObjects);
  EXPECT_TRUE(d.parameters->empty() && d.bigObjects->empty() && d.slots.empty());

  d.SetWidth(7);
  d.SetHeight(9);
  EXPECT_EQ(d.fieldSize, int2(7, 9));
  EXPECT_EQ(d.activeArea(), area(int2(0, 0), int2(7, 9)));
  // While deep is false the 12 in deepHeight plays no part. Once it is true, area() takes its
  // height from deepHeight and grows to 30, while activeArea() stays at the field size of 7 by 9.
  EXPECT_EQ(d.area(), area(int2(0, 0), int2(7, 9)));
  d.deep = true;
  d.deepHeight = 30;
  EXPECT_EQ(d.area(), area(int2(0, 0), int2(7, 30)));
  EXPECT_EQ(d.activeArea(), area(int2(0, 0), int2(7, 9)));
}

TEST(LevelParameter, IntRoundsHalvesToEvenAndBoolIsExactlyOne) {
  struct Case {
    float value;
    int asInt;
    bool asBool;
  };
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 0.999 rounds to 1 as an
  // integer yet is false as a bool, because Bool() judges the float and not the rounded number.
  // 3e10 does not fit into an int and ends at the largest one.
  for (Case c : {Case{2.5f, 2, false}, Case{3.5f, 4, false}, Case{-2.5f, -2, false},
                 Case{2.4f, 2, false}, Case{-0.6f, -1, false}, Case{1.0f, 1, true},
                 Case{2.0f, 2, false}, Case{0.999f, 1, false}, Case{3e10f, 2147483647, false}}) {
    LevelParameter p("x");
    p.Float = c.value;
    EXPECT_EQ(p.Int(), c.asInt) << c.value;
    EXPECT_EQ(p.Bool(), c.asBool) << c.value;
  }
  LevelParameter p("x");
  p.SetInt(-7);
  EXPECT_EQ(p.Float, -7.0f);
  p.SetBool(true);
  EXPECT_EQ(p.Float, 1.0f);
  p.SetBool(false);
  EXPECT_EQ(p.Float, 0.0f);
}

TEST(LevelParameter, LookupByNameAddsAMissingParameterWithDefaults) {
  SlotContent chip("SimpleChip", SlotContent::Type::Chip);
  EXPECT_FALSE(chip.HasParameter("color"));
  // The lookup returns a reference to the stored entry, so writing through it changes the piece.
  // The values checked next are what a parameter holds until someone sets it.
  LevelParameter& color = chip["color"];
  EXPECT_EQ(color.name, "color");
  EXPECT_EQ(color.Float, 0.0f);
  EXPECT_EQ(color.ItemColor, ItemColor::Unknown);
  EXPECT_EQ(color.Coordinate, int2(0, 0));
  EXPECT_EQ(color.Text, "");
  EXPECT_TRUE(chip.HasParameter("color"));
  EXPECT_FALSE(chip.HasParameter("Color"));  // names are case-sensitive
  // This lookup finds the entry made above and adds nothing, so the count stays at one; the failed
  // HasParameter call did not add one either.
  chip["color"].Float = 3;
  EXPECT_EQ(chip.parameters.size(), 1u);

  LevelDesign d;
  d["limit"];  // reading alone adds it, so the document written later holds it
  EXPECT_NE(
      WriteLevelText(d).find(R"~(<param name="limit" value="0" coord="(0, 0)" color="100" />)~"),
      std::string::npos);
}

TEST(SlotSettings, SettingTheChipLeavesOneChipAtTheEnd) {
  SlotSettings s(2, 3);
  s.content.emplace_back("A", SlotContent::Type::Chip);
  s.content.emplace_back("Ice", SlotContent::Type::Block);
  s.content.emplace_back("B", SlotContent::Type::Chip);
  s.content.emplace_back("Gen", SlotContent::Type::Modifier);
  // With two chips present chip() gives the first, and current() prefers a block to a chip.
  ASSERT_NE(s.chip(), nullptr);
  EXPECT_EQ(s.chip()->name, "A");
  EXPECT_EQ(s.current()->name, "Ice");

  // Both chips go and C is added at the end. Its type is forced to Chip although it was passed as
  // a Modifier, and the other entries keep their order.
  s.SetChip(SlotContent("C", SlotContent::Type::Modifier));
  ASSERT_EQ(s.content.size(), 3u);
  EXPECT_EQ(s.content[0].name, "Ice");
  EXPECT_EQ(s.content[1].name, "Gen");
  EXPECT_EQ(s.content[2].name, "C");
  EXPECT_EQ(s.content[2].type, SlotContent::Type::Chip);

  s.SetBlock(*s.block());  // setting from its own entry is safe
  // Replacing an entry also moves it to the end, so Ice now follows C.
  EXPECT_EQ(s.content.back().name, "Ice");
  EXPECT_TRUE(s.HasContent("Gen"));
  EXPECT_EQ(s.GetSlotContent("Missing"), nullptr);
  // Once the block is gone current() falls back to the chip, passing over the Gen modifier that
  // stands before it.
  std::erase_if(s.content, [](auto& c) { return c.type == SlotContent::Type::Block; });
  EXPECT_EQ(s.current()->name, "C");
}

TEST(LevelExtensionInfo, LookupByCoordinate) {
  LevelExtensionInfo info;
  info.slotParameters.emplace_back(int2(1, 1));
  info.slotParameters.emplace_back(int2(2, 2));
  info.slotParameters.emplace_back(int2(1, 1));  // a later entry of the same slot is dropped
  // Marks the duplicate, so that the test can tell which of the two entries at (1, 1) survives.
  info.slotParameters[2]["late"];

  ASSERT_NE(info.GetSlot(int2(1, 1)), nullptr);
  // Looking up a slot has dropped the duplicate from the list itself, so three entries have become
  // two, and the earlier one at (1, 1) stays.
  EXPECT_EQ(info.slotParameters.size(), 2u);
  EXPECT_FALSE(info.GetSlot(int2(1, 1))->HasParameter("late"));
  // With false a miss stays a miss: the result is null and no entry is added.
  EXPECT_EQ(info.At(int2(5, 5), false), nullptr);

  SlotExtension* created = info.At(int2(5, 5), true);
  ASSERT_NE(created, nullptr);
  (*created)["wall"].SetBool(true);
  // This insertion must not move the entry behind created. At() hands out pointers, and a
  // container that relocates its elements would leave them dangling.
  SlotExtension* again = info.At(int2(6, 6), true);
  EXPECT_EQ(info.GetSlot(int2(5, 5)), created);  // entries stay put when slots are added
  EXPECT_TRUE((*created)["wall"].Bool());
  EXPECT_NE(again, created);

  int count = 0;
  for (SlotExtension& s : info) count += s.coord.x >= 0;
  // The four are (1, 1), (2, 2), (5, 5) and (6, 6); iteration covers entries added by hand and by
  // At() alike.
  EXPECT_EQ(count, 4);

  info.slotParameters.emplace_front(int2(9, 9));  // changed directly, then refreshed
  // An entry put straight into slotParameters bypasses the lookup by coordinate, so Refresh() has
  // to run before GetSlot is asked for it.
  info.Refresh();
  EXPECT_EQ(info.GetSlot(int2(9, 9)), &info.slotParameters.front());

  info.ClearSlots();
  // The lookup must be emptied together with the list, or it would still return a pointer to a
  // destroyed entry.
  EXPECT_EQ(info.GetSlot(int2(5, 5)), nullptr);
  EXPECT_TRUE(info.slotParameters.empty());
}

TEST_F(LevelContentTest, ReadsEveryFieldOfAShippedLevel) {
  auto d = ReadLevelText(kShippedLevel, "Levels/7.xml");
  EXPECT_EQ(d->type.name, "SwapRule");
  // A reference holds a name and the template it resolves to, so the name alone would not show
  // that the template was found.
  EXPECT_NE(d->type.get(), nullptr);
  EXPECT_EQ(d->bonus.name, "MovesBonus");
  EXPECT_EQ(d->number, 7);
  EXPECT_FALSE(d->deep);
  EXPECT_EQ(d->deepHeight, 12);
  EXPECT_EQ(d->colorCount, 5);
  EXPECT_EQ(d->fieldSize, int2(2, 1));
  EXPECT_EQ(d->firstStarScore, 150);
  EXPECT_EQ(d->secondStarScore, 300);
  EXPECT_EQ(d->thirdStarScore, 450);
  EXPECT_EQ(d->movesCount, 25);
  EXPECT_EQ(d->path, "World1/Part2");
  EXPECT_EQ(d->chipPhysic, "Bouncy");

  ASSERT_TRUE(d->HasParameter("seed"));
  LevelParameter& seed = (*d)["seed"];
  EXPECT_EQ(seed.Float, 0.5f);
  EXPECT_EQ(seed.Coordinate, int2(1, 2));
  // Colours are stored in the file as numbers: 3 reads as Yellow here, and 0 as Red on the chip
  // further down.
  EXPECT_EQ(seed.ItemColor, ItemColor::Yellow);
  EXPECT_EQ(seed.Text, "some text");

  ASSERT_EQ(d->goals.size(), 1u);
  EXPECT_EQ(d->goals[0].template_.name, "CollectGoal");
  EXPECT_EQ(d->goals[0]["count"].Int(), 20);

  ASSERT_EQ(d->extensions.size(), 1u);
  LevelExtensionInfo& walls = d->extensions[0];
  EXPECT_EQ(walls.template_.name, "Walls");
  ASSERT_NE(walls.GetSlot(int2(0, 0)), nullptr);
  EXPECT_TRUE((*walls.GetSlot(int2(0, 0)))["wall"].Bool());
  ASSERT_EQ(walls.levelParameters.size(), 1u);
  // A level element inside an extension holds a parameter that belongs to no slot, so it goes to
  // levelParameters, apart from the per-slot ones.
  EXPECT_EQ(walls.levelParameters[0].Float, -3.0f);

  ASSERT_EQ(d->slots.size(), 2u);
  EXPECT_EQ(d->slots[1].position, int2(1, 0));
  ASSERT_EQ(d->slots[1].content.size(), 2u);
  EXPECT_EQ(d->slots[1].chip()->name, "SimpleChip");
  EXPECT_EQ((*d->slots[1].chip())["color"].ItemColor, ItemColor::Red);
  // chip() and block() search the content by type, so the first slot, which has a chip but no
  // block, gives null for its block.
  EXPECT_EQ(d->slots[1].block()->name, "Ice");
  EXPECT_EQ(d->slots[0].block(), nullptr);

  ASSERT_EQ(d->bigObjects->size(), 1u);
  EXPECT_EQ((*d->bigObjects)[0].content.name, "BigBox");
  EXPECT_EQ((*d->bigObjects)[0].content.type, SlotContent::Type::Block);
}

TEST_F(LevelContentTest, WritesAttributesAndElementsInTheirOrder) {
  LevelDesign d;
  d.type = TemplateRef("SwapRule");
  d.bonus = TemplateRef("MovesBonus");
  d.fieldSize = int2(2, 1);
  (*d.parameters).emplace_back("a");
  LevelGoalInfo goal(TemplateRef("CollectGoal"));
  goal["count"].Float = 1.25f;
  d.goals.push_back(goal);
  LevelExtensionInfo walls(TemplateRef("Walls"));
  (*walls.At(int2(1, 0), true))["wall"].SetBool(true);
  walls.levelParameters.emplace_back("mode");
  d.extensions.push_back(walls);
  d.extensions.emplace_back();  // no template: an empty element
  // A negative coordinate is written as it stands; the writer does not hold slots to the 2 by 1
  // field.
  SlotSettings s(1, -1);
  SlotContent chip("SimpleChip", SlotContent::Type::Chip);
  // Blue comes out as color 2 while value stays 0, since the two fields are written separately.
  // The less-than sign in the text has to be escaped for the result to remain valid XML.
  chip["color"].ItemColor = ItemColor::Blue;
  chip["color"].Text = "x<y";
  s.SetChip(chip);
  d.slots.push_back(s);
  BigObjectSettings big(int2(0, 0));
  big.content = SlotContent("BigBox", SlotContent::Type::Block);
  d.bigObjects->push_back(big);

  // The whole text is compared, so the order of attributes, the two-space indents and the final
  // line break are all fixed. Fields left at their defaults are written too, physic as an empty
  // string, and there is no XML declaration.
  EXPECT_EQ(
      WriteLevelText(d),
      R"~(<level type="SwapRule" bonus="MovesBonus" number="0" deep="0" deepHeight="12" color="4" size="(2, 1)" star1="100" star2="200" star3="300" moves="30" path="" physic="">
  <parameters>
    <param name="a" value="0" coord="(0, 0)" color="100" />
  </parameters>
  <goals>
    <goal type="CollectGoal">
      <param name="count" value="1.25" coord="(0, 0)" color="100" />
    </goal>
  </goals>
  <extensions>
    <exten type="Walls">
      <slot coord="(1, 0)">
        <param name="wall" value="1" coord="(0, 0)" color="100" />
      </slot>
      <level name="mode" value="0" coord="(0, 0)" color="100" />
    </exten>
    <exten />
  </extensions>
  <slots>
    <slot position="(1, -1)">
      <c name="SimpleChip" type="0">
        <p name="color" value="0" coord="(0, 0)" color="2">x&lt;y</p>
      </c>
    </slot>
  </slots>
  <bigObjects>
    <bigObject position="(0, 0)">
      <c name="BigBox" type="1" />
    </bigObject>
  </bigObjects>
</level>
)~");
}

TEST_F(LevelContentTest, ShippedLevelRoundTripsAndOurOwnLayoutIsByteIdentical) {
  auto first = ReadLevelText(kShippedLevel, "Levels/7.xml");
  // The shipped layout has tabs and a declaration that the writer does not reproduce. The written
  // text is therefore compared with a second write of what was read back from it, not with the
  // shipped text.
  std::string written = WriteLevelText(*first);
  auto second = ReadLevelText(written, "written.xml");
  EXPECT_EQ(WriteLevelText(*second), written);
  // Two equal texts would not reveal a field that was already lost in the first write, so the
  // parsed parts are compared with the first reading as well.
  EXPECT_EQ(second->slots, first->slots);
  EXPECT_EQ(*second->parameters, *first->parameters);
  EXPECT_EQ(*second->bigObjects, *first->bigObjects);
  EXPECT_EQ(*second->goals[0].parameters, *first->goals[0].parameters);
  EXPECT_EQ(second->extensions[0].slotParameters, first->extensions[0].slotParameters);

  // Floats keep their exact value through the shortest text.
  LevelDesign d;
  // The values include the largest float, a negative exponent, a third, and 16777217, which is
  // already 16777216 before it is written because a float has 24 significant bits. They share one
  // name, so they are added with emplace_back and compared by index; a lookup by name could not
  // tell them apart.
  for (float f : {0.1f, -3.0f, 1e-7f, 3.4028235e38f, 16777217.0f, -0.0f, 1.0f / 3.0f})
    d.parameters->emplace_back("f").Float = f;
  auto back = ReadLevelText(WriteLevelText(d), "floats.xml");
  for (size_t i = 0; i < d.parameters->size(); ++i)
    EXPECT_EQ((*back->parameters)[i].Float, (*d.parameters)[i].Float) << i;
}

TEST_F(LevelContentTest, LenientReadingRules) {
  // deep is true only for "1"; no physic gives ""; no bigObjects gives none and writes an empty
  // element; unknown template names become empty references written as "".
  std::string text = Replace(kShippedLevel, R"~(deep="0")~", R"~(deep="true")~");
  // The edits build up in one text, so a single reading has to cope with them together.
  text = Replace(text, R"~( physic="Bouncy")~", "");
  text = Replace(text, R"~(type="SwapRule")~", R"~(type="NoSuchRule")~");
  text = Replace(text, R"~(goal type="CollectGoal")~", R"~(goal type="Unknown")~");
  text = Replace(text, R"~(exten type="Walls")~", R"~(exten type="Gone")~");
  size_t big = text.find("\t<bigObjects>");
  // The 14 is the 13 characters of the closing tag plus its line break, so the block goes without
  // leaving a blank line behind.
  text.erase(big, text.find("</bigObjects>") + 14 - big);
  auto d = ReadLevelText(text, "lenient.xml");
  EXPECT_FALSE(d->deep);
  EXPECT_EQ(d->chipPhysic, "");
  EXPECT_TRUE(d->bigObjects->empty());
  EXPECT_EQ(d->type.name, "");
  EXPECT_FALSE(d->type);
  EXPECT_EQ(d->goals[0].template_.name, "");
  // An extension whose type is unknown stays in the list with an empty reference. One without a
  // type attribute is skipped instead, as the next test shows.
  ASSERT_EQ(d->extensions.size(), 1u);
  EXPECT_EQ(d->extensions[0].template_.name, "");

  std::string out = WriteLevelText(*d);
  EXPECT_NE(out.find(R"~(<level type="" bonus="MovesBonus")~"), std::string::npos);
  EXPECT_NE(out.find(R"~(<goal type="">)~"), std::string::npos);
  // The extension comes out as an empty element, so the slot and level parameters it had in the
  // file are not written back. The goal with the unknown type does keep its children.
  EXPECT_NE(out.find("<exten />"), std::string::npos);
  EXPECT_NE(out.find("<bigObjects />"), std::string::npos);
  EXPECT_NE(out.find(R"~(deep="0")~"), std::string::npos);
}

TEST_F(LevelContentTest, ContainersReadEveryChildElsewhereOnlyNamedOnes) {
  const char* text =
      R"~(<anything type="SwapRule" bonus="MovesBonus" number="1" deep="1" deepHeight="20" color="4" size="(4, 4)" star1="1" star2="2" star3="3" moves="9" path="">
  <parameters><level name="p" value="1" coord="(0, 0)" color="1"/></parameters>
  <goals><whatever type="ScoreGoal"><param name="a" value="1" coord="(0, 0)" color="1"/><p name="skipped"/></whatever></goals>
  <extensions><exten/><x type="Dialogue"><level name="actions" value="0" coord="(0, 0)" color="100">  </level><param name="skipped"/></x></extensions>
  <slots>
    <s position="(0, 0)"><c name="A" type="0"><p name="k" value="1" coord="(0, 0)" color="1"/><param name="skipped"/></c><block name="skipped"/></s>
    text between
  </slots>
  <bigObjects><b position="(1, 1)"><other/><c name="Big" type="1"/><c name="Second" type="1"/></b></bigObjects>
  <unknown/>
</anything>)~";
  // The elements named skipped lack attributes that a parameter or a piece must have, such as
  // color or type, so reading one would throw. That the text is read at all shows that they are
  // passed over.
  auto d = ReadLevelText(text, "names.xml");
  // deep is the text 1 here, so area() below takes its height of 20 from deepHeight and not the 4
  // from size.
  EXPECT_TRUE(d->deep);
  EXPECT_EQ(d->area(), area(int2(0, 0), int2(4, 20)));
  // Directly inside parameters the name of an element does not matter, so a level element counts
  // as a parameter; goals, extensions and slots treat their children the same way. One step
  // further down the name decides: a goal reads param, a piece reads p.
  EXPECT_EQ(d->parameters->size(), 1u);
  ASSERT_EQ(d->goals.size(), 1u);
  EXPECT_EQ(d->goals[0].template_.name, "ScoreGoal");
  EXPECT_EQ(d->goals[0].parameters->size(), 1u);
  ASSERT_EQ(d->extensions.size(), 1u);  // the <exten/> without a type is skipped
  EXPECT_EQ(d->extensions[0].template_.name, "Dialogue");
  ASSERT_EQ(d->extensions[0].levelParameters.size(), 1u);
  EXPECT_EQ(d->extensions[0].levelParameters[0].Text, "  ");  // whitespace-only text is kept
  // The loose text between the elements is not taken for a slot.
  ASSERT_EQ(d->slots.size(), 1u);
  ASSERT_EQ(d->slots[0].content.size(), 1u);
  EXPECT_EQ(d->slots[0].content[0].parameters.size(), 1u);
  ASSERT_EQ(d->bigObjects->size(), 1u);
  // A big object holds one piece: the reader passes over the other element, takes the first c and
  // ignores the second.
  EXPECT_EQ((*d->bigObjects)[0].content.name, "Big");
}

TEST_F(LevelContentTest, CoordinateTexts) {
  struct Case {
    const char* text;
    int2 value;
  };
  // Text around the parenthesised pair is ignored, and a space or a tab may follow the comma. In
  // the last text the pair starts at the inner parenthesis, so the outer ones count as surrounding
  // text.
  for (Case c : {Case{"(3,-1)", {3, -1}}, Case{"(3, -1)", {3, -1}}, Case{"at: (2,\t7)", {2, 7}},
                 Case{"((-4, 5)) tail", {-4, 5}}}) {
    // The edit goes to the second slot of the shipped level, which is why slots[1] is read.
    std::string doc = Replace(kShippedLevel, R"~(position="(1, 0)")~",
                              std::string("position=\"") + c.text + "\"");
    EXPECT_EQ(ReadLevelText(doc, "c.xml")->slots[1].position, c.value) << c.text;
  }
}

TEST_F(LevelContentTest, UnreadableDocumentsNameTheLineAndTheFault) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  // Each message points at the element at fault. The declaration takes up the first line of the
  // text, so the level element is on the second, and a missing child is reported at its parent, as
  // for a big object without a piece.
  const Case cases[] = {
      {R"~( moves="25")~", "", R"~(L.xml:2: <level> has no "moves" attribute)~"},
      {R"~( path="World1/Part2")~", "", R"~(L.xml:2: <level> has no "path" attribute)~"},
      {R"~(number="7")~", R"~(number="seven")~",
       R"~(L.xml:2: attribute "number" of <level>: "seven" is not an integer)~"},
      {R"~(size="(2, 1)")~", R"~(size="2x1")~",
       R"~(L.xml:2: cannot parse "2x1" as a coordinate: the form is (int, int))~"},
      {R"~(position="(1, 0)")~", R"~(position="( 3, -1)")~",
       R"~(L.xml:25: cannot parse "( 3, -1)" as a coordinate: the form is (int, int))~"},
      {R"~(<c name="Ice" type="1" />)~", R"~(<c name="Ice" />)~",
       R"~(L.xml:29: <c> has no "type" attribute)~"},
      {R"~(value="0.5")~", R"~(value="0,5")~",
       R"~(L.xml:4: attribute "value" of <param>: "0,5" is not a number)~"},
      {R"~( color="3">some)~", R"~(>some)~", R"~(L.xml:4: <param> has no "color" attribute)~"},
      {R"~(<goal type="CollectGoal">)~", R"~(<goal>)~",
       R"~(L.xml:7: <goal> has no "type" attribute)~"},
      {R"~(<slot coord="(0, 0)">)~", R"~(<slot>)~",
       R"~(L.xml:13: <slot> has no "coord" attribute)~"},
      {R"~(<c name="BigBox" type="1" />)~", "", R"~(L.xml:33: <bigObject> has no <c> element)~"},
      {"<extensions>", "<extensionz>", "L.xml:2: <level> has no <extensions> element"},
  };
  for (const Case& c : cases) {
    std::string doc = Replace(kShippedLevel, c.from, c.to);
    // The closing tag must change as well, or the parser would reject the text before the missing
    // element could be noticed.
    if (std::string_view(c.from) == "<extensions>")
      doc = Replace(doc, "</extensions>", "</extensionz>");
    try {
      // The level it returns is not needed. A text that reads without an exception goes on to
      // ADD_FAILURE; without that the case would pass unnoticed.
      ReadLevelText(doc, "L.xml");
      ADD_FAILURE() << "read: " << c.to;
    } catch (const LevelFormatError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Text that is not well-formed XML fails in the parser with XmlError, before the fields of a
  // level are looked at.
  EXPECT_THROW(ReadLevelText("<level", "bad.xml"), XmlError);
  EXPECT_THROW(ReadLevelText("", "empty.xml"), XmlError);
}

TEST_F(LevelContentTest, CloneCopiesSlotsGoalsAndExtensionsButSharesTheSharedLists) {
  auto source = ReadLevelText(kShippedLevel, "Levels/7.xml");
  auto copy = source->Clone();

  // From here the copy is changed in the parts that Clone must duplicate: pieces inside slots, the
  // lists themselves and the contents of an extension. The source is checked after these changes
  // are made.
  copy->slots[0].SetChip(SlotContent("Bomb", SlotContent::Type::Chip));
  (*copy->slots[1].chip())["color"].Float = 9;
  copy->slots.emplace_back(5, 5);
  copy->goals.emplace_back(TemplateRef("ScoreGoal"));
  (*copy->extensions[0].GetSlot(int2(0, 0)))["wall"].SetBool(false);
  // Adds an entry to the copy's extension, which must not turn up through the source's own lookup.
  copy->extensions[0].At(int2(1, 0), true);
  copy->extensions[0].levelParameters[0].Float = 1;

  EXPECT_EQ(source->slots.size(), 2u);
  EXPECT_EQ(source->slots[0].chip()->name, "SimpleChip");
  EXPECT_EQ((*source->slots[1].chip())["color"].Float, 0.0f);
  EXPECT_EQ(source->goals.size(), 1u);
  EXPECT_TRUE((*source->extensions[0].GetSlot(int2(0, 0)))["wall"].Bool());
  EXPECT_EQ(source->extensions[0].GetSlot(int2(1, 0)), nullptr);
  EXPECT_EQ(source->extensions[0].levelParameters[0].Float, -3.0f);
  // The copy's lookup refers to the copy's own entries.
  EXPECT_FALSE((*copy->extensions[0].GetSlot(int2(0, 0)))["wall"].Bool());

  // Shared: level parameters, big objects and each goal's parameter list.
  (*copy)["added"];
  // Clone copies the pointer to the parameters and not the list, so a change through either design
  // shows in both. Code that needs separate parameters has to copy the list itself.
  EXPECT_TRUE(source->HasParameter("added"));
  copy->bigObjects->emplace_back(int2(1, 0));
  EXPECT_EQ(source->bigObjects->size(), 2u);
  copy->goals[0]["count"].Float = 99;
  // The list of goals is copied, but each copied goal still points to the same parameters. Adding
  // ScoreGoal to the copy left the source with one goal, while this write reaches the source.
  EXPECT_EQ(source->goals[0]["count"].Float, 99.0f);
}

TEST(LevelDesign, SelectedIsPerThread) {
  LevelDesign::selected = std::make_shared<LevelDesign>();
  // Starts as true, so the test fails if the thread never stores its answer.
  bool seenOnOtherThread = true;
  // The join has to come before the flag is read: it waits for the thread to end and makes its
  // write visible here.
  std::thread([&] { seenOnOtherThread = LevelDesign::selected != nullptr; }).join();
  EXPECT_FALSE(seenOnOtherThread);
  // Tests that run later on this thread would still see the design, so it is cleared.
  LevelDesign::selected.reset();
}

}  // namespace
}  // namespace chipfall

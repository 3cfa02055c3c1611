// The definition of one level, and its XML document.
#include "level/level_design.h"

#include <cstring>

#include "level/level_xml.h"
#include "platform/class_reset.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

// Counts just the children that the readers below will turn into entries, so that `reserve` gets
// the exact size. Text and comments between the elements add 0.
size_t CountElements(const pugi::xml_node& container) {
  size_t n = 0;
  for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling())
    n += level_xml::IsElement(c);
  return n;
}

}  // namespace

// Reads the attributes first and then the containers, and the first missing or malformed one
// throws, so the order of these lines decides which error is reported. Values are taken as they
// stand: a width of 100 or zero moves passes here and is left to the level check.
std::shared_ptr<LevelDesign> LevelDesign::Deserialize(const pugi::xml_node& e,
                                                      const XmlDocument* doc) {
  using namespace level_xml;
  auto d = std::make_shared<LevelDesign>();
  d->type = ResolveTemplate(Required(e, "type", doc));
  d->bonus = ResolveTemplate(Required(e, "bonus", doc));
  d->number = ReadInt(e, "number", doc);
  // Exactly "1" means deep. Other text, such as "true" or "01", gives a level that is not deep,
  // but the attribute itself must be present.
  d->deep = std::strcmp(Required(e, "deep", doc), "1") == 0;
  d->deepHeight = ReadInt(e, "deepHeight", doc);
  d->colorCount = ReadInt(e, "color", doc);
  d->fieldSize = ReadCoord(e, "size", doc);
  d->firstStarScore = ReadInt(e, "star1", doc);
  d->secondStarScore = ReadInt(e, "star2", doc);
  d->thirdStarScore = ReadInt(e, "star3", doc);
  d->movesCount = ReadInt(e, "moves", doc);
  d->path = Required(e, "path", doc);
  // This attribute may be absent, in which case the member keeps its empty default.
  if (pugi::xml_attribute physic = e.attribute("physic")) d->chipPhysic = physic.value();

  // Under the five containers every element child is read, whatever its name.
  ReadParameterList(RequiredChild(e, "parameters", doc), doc, *d->parameters);

  pugi::xml_node goals = RequiredChild(e, "goals", doc);
  d->goals.reserve(CountElements(goals));
  for (pugi::xml_node g = goals.first_child(); g; g = g.next_sibling())
    if (IsElement(g)) d->goals.push_back(LevelGoalInfo::Deserialize(g, doc));

  pugi::xml_node extensions = RequiredChild(e, "extensions", doc);
  for (pugi::xml_node x = extensions.first_child(); x; x = x.next_sibling()) {
    if (!IsElement(x)) continue;
    // An extension without a type gives no entry and is dropped, so this list can be shorter than
    // the element list. `CheckGravity` skips the same elements to keep the two in step.
    if (auto info = LevelExtensionInfo::CteateAndDeserialize(x, doc))
      d->extensions.push_back(std::move(*info));
  }

  pugi::xml_node slots = RequiredChild(e, "slots", doc);
  d->slots.reserve(CountElements(slots));
  for (pugi::xml_node s = slots.first_child(); s; s = s.next_sibling())
    if (IsElement(s)) d->slots.push_back(SlotSettings::Deserialize(s, doc));

  // Unlike the other containers this one may be missing. The list object exists from construction,
  // so such a level simply has no big pieces.
  if (pugi::xml_node big = e.child("bigObjects")) {
    for (pugi::xml_node b = big.first_child(); b; b = b.next_sibling())
      if (IsElement(b)) d->bigObjects->push_back(BigObjectSettings::Deserialize(b, doc));
  }
  return d;
}

// Writes the names that `Deserialize` reads, so the two must be changed together. The optional
// `physic` and `bigObjects` are written even when empty, and both are accepted that way when read
// back.
pugi::xml_node LevelDesign::Serialize(pugi::xml_node parent, const char* elementName) const {
  using namespace level_xml;
  pugi::xml_node e = parent.append_child(elementName);
  e.append_attribute("type").set_value(type.name.c_str());
  e.append_attribute("bonus").set_value(bonus.name.c_str());
  e.append_attribute("number").set_value(number);
  e.append_attribute("deep").set_value(deep ? "1" : "0");
  e.append_attribute("deepHeight").set_value(deepHeight);
  e.append_attribute("color").set_value(colorCount);
  SetCoord(e.append_attribute("size"), fieldSize);
  e.append_attribute("star1").set_value(firstStarScore);
  e.append_attribute("star2").set_value(secondStarScore);
  e.append_attribute("star3").set_value(thirdStarScore);
  e.append_attribute("moves").set_value(movesCount);
  e.append_attribute("path").set_value(path.c_str());
  e.append_attribute("physic").set_value(chipPhysic.c_str());

  WriteParameterList(e.append_child("parameters"), "param", *parameters);
  pugi::xml_node goalsNode = e.append_child("goals");
  // The names given to the entries here matter to people and other tools only; the reader takes
  // any element inside these containers.
  for (const LevelGoalInfo& g : goals) g.Serialize(goalsNode, "goal");
  pugi::xml_node extensionsNode = e.append_child("extensions");
  for (const LevelExtensionInfo& x : extensions) x.Serialize(extensionsNode, "exten");
  pugi::xml_node slotsNode = e.append_child("slots");
  for (const SlotSettings& s : slots) s.Serialize(slotsNode, "slot");
  pugi::xml_node bigNode = e.append_child("bigObjects");
  for (const BigObjectSettings& b : *bigObjects) b.Serialize(bigNode, "bigObject");
  return e;
}

std::shared_ptr<LevelDesign> ReadLevelText(std::string text, std::string source) {
  // Line numbers are only needed for messages: the first pass parses without them, and a
  // document that fails is read again through the loader that knows its lines.
  XmlDocument quick;
  // `load_buffer` parses a copy of its own, so `text` is still unchanged if the second pass has to
  // read it.
  pugi::xml_parse_result parsed =
      quick.doc.load_buffer(text.data(), text.size(), kXmlParseOptions, pugi::encoding_auto);
  if (parsed) {
    try {
      // Without a document to ask for lines, an error thrown here could not name its place. It is
      // swallowed on purpose, and the pass below meets the same error again with the line known.
      return LevelDesign::Deserialize(quick.doc.document_element(), nullptr);
    } catch (const LevelFormatError&) {
    }
  }
  // Reached only after a failure. Text that is not XML throws here, and a document of the wrong
  // form throws in the next statement. The strings can be moved because nothing uses them
  // afterwards.
  XmlDocument doc = LoadXmlText(std::move(text), std::move(source));
  return LevelDesign::Deserialize(doc.doc.document_element(), &doc);
}

std::string WriteLevelText(const LevelDesign& design) {
  pugi::xml_document doc;
  design.Serialize(doc, "level");
  return XmlToString(doc, true);
}

namespace {

// `selected` is thread-local, so the reset clears the choice of the thread that runs it and leaves
// those of other threads alone. The design itself lives on while another pointer holds it.
const ClassReset::Registrar kReset{"LevelDesign.selected", ResetWhen::NewWorld, reset_order::kFacts,
                                   [] { LevelDesign::selected.reset(); }};

}  // namespace

}  // namespace chipfall

// Validation of level documents for the designer tools.
#include "level/level_check.h"

#include <unordered_map>

#include "level/level_design.h"
#include "level/level_xml.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

class LevelChecker {
 public:
  LevelChecker(const XmlDocument& doc, const LevelCheckHooks& hooks, std::vector<std::string>& out)
      : doc_(doc), hooks_(hooks), out_(out) {}

  void Check(const pugi::xml_node& root, const LevelDesign& design) {
    CheckTemplate(root, "type", "level rule", hooks_.isRuleTemplate);
    CheckTemplate(root, "bonus", "completion bonus", hooks_.isBonusTemplate);

    if (design.colorCount < 1 || design.colorCount > 6)
      Problem(root, "colour count " + std::to_string(design.colorCount) + " is not 1..6");
    CheckSize(root, "width", design.width());
    CheckSize(root, "height", design.height());
    if (design.deep) {
      if (design.deepHeight > LevelDesign::maxDeepHeight)
        Problem(root, "deep height " + std::to_string(design.deepHeight) + " is above " +
                          std::to_string(LevelDesign::maxDeepHeight));
      if (design.deepHeight < design.height())
        Problem(root, "deep height " + std::to_string(design.deepHeight) +
                          " is below the board height " + std::to_string(design.height()));
    }

    for (pugi::xml_node g : root.child("goals").children())
      if (level_xml::IsElement(g)) CheckTemplate(g, "type", "goal", hooks_.isGoalTemplate);
    for (pugi::xml_node x : root.child("extensions").children()) {
      if (!level_xml::IsElement(x)) continue;
      if (!x.attribute("type"))
        Problem(x, "an extension without a \"type\" is ignored");
      else
        CheckTemplate(x, "type", "extension", hooks_.isExtensionTemplate);
    }

    ::chipfall::area whole = design.area();
    std::unordered_map<int2, int> seen;
    for (pugi::xml_node s : root.child("slots").children()) {
      if (!level_xml::IsElement(s)) continue;
      int2 p = int2::Parse(s.attribute("position").value());  // read once already: parses
      auto [it, fresh] = seen.emplace(p, doc_.LineOf(s));
      if (!fresh)
        Problem(s, "a second slot at " + p.ToString() + " (the first is at line " +
                       std::to_string(it->second) + ")");
      if (!whole.IsItInclude(p))
        Problem(s, "slot " + p.ToString() + " lies outside the level's area " +
                       int2::zero.ToString() + " to " + int2(whole.right(), whole.up()).ToString());
      int blocks = 0;
      for (pugi::xml_node c : s.children("c")) {
        CheckPiece(c, p, design);
        if (c.attribute("type").as_int() == static_cast<int>(SlotContent::Type::Block) &&
            ++blocks == 2)
          Problem(c, "a second block in the slot " + p.ToString() +
                         ": only one block stands in a slot");
      }
    }
    for (pugi::xml_node b : root.child("bigObjects").children())
      if (level_xml::IsElement(b))
        CheckPiece(b.child("c"), int2::Parse(b.attribute("position").value()), design);
  }

 private:
  void Problem(const pugi::xml_node& node, const std::string& message) {
    out_.push_back(doc_.Where(node) + ": " + message);
  }

  void CheckSize(const pugi::xml_node& root, const char* what, int value) {
    if (value < LevelDesign::minSize || value > LevelDesign::maxSize)
      Problem(root, std::string("board ") + what + " " + std::to_string(value) + " is not " +
                        std::to_string(LevelDesign::minSize) + ".." +
                        std::to_string(LevelDesign::maxSize));
  }

  void CheckTemplate(const pugi::xml_node& node, const char* attribute, const char* family,
                     const std::function<bool(const Template&)>& isFamily) {
    std::string name = node.attribute(attribute).value();
    if (name.empty()) {
      Problem(node, std::string("\"") + attribute + "\" names no " + family + " template");
      return;
    }
    const Template* t = Content::GetTemplate(name);
    if (!t)
      Problem(node, std::string("no ") + family + " template is named \"" + name + "\"");
    else if (isFamily && !isFamily(*t))
      Problem(node, "template \"" + name + "\" is not a " + family);
  }

  void CheckPiece(const pugi::xml_node& c, int2 position, const LevelDesign& design) {
    std::string name = c.attribute("name").value();
    int type = c.attribute("type").as_int();
    if (type < 0 || type > 3) Problem(c, "piece type " + std::to_string(type) + " is not 0..3");
    if (hooks_.isPieceTemplate && !hooks_.isPieceTemplate(name)) {
      Problem(c, "no piece template is named \"" + name + "\"");
      return;
    }
    if (hooks_.contentTypeOf) {
      SlotContent::Type actual = hooks_.contentTypeOf(name);
      if (actual != SlotContent::Type::Unknown && static_cast<int>(actual) != type)
        Problem(c, "piece \"" + name + "\" is listed with type " + std::to_string(type) +
                       " but is of type " + std::to_string(static_cast<int>(actual)));
    }
    if (hooks_.checkPiece) {
      SlotContent entry = SlotContent::Deserialize(c, &doc_);  // read once already: parses
      for (const std::string& problem : hooks_.checkPiece(entry, position, design))
        Problem(c, problem);
    }
  }

  const XmlDocument& doc_;
  const LevelCheckHooks& hooks_;
  std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> CheckLevelText(const std::string& text, const std::string& source,
                                        const LevelCheckHooks& hooks) {
  std::vector<std::string> out;
  XmlDocument doc;
  try {
    doc = LoadXmlText(text, source);
  } catch (const XmlError& e) {
    out.push_back(e.what());
    return out;
  }
  pugi::xml_node root = doc.doc.document_element();
  std::shared_ptr<LevelDesign> design;
  try {
    design = LevelDesign::Deserialize(root, &doc);
  } catch (const LevelFormatError& e) {
    out.push_back(e.what());
    return out;
  }
  LevelChecker(doc, hooks, out).Check(root, *design);
  return out;
}

}  // namespace chipfall

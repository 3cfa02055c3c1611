// The dialogue part of the level check.
#include "dialogues/dialogue_check.h"

#include <algorithm>
#include <exception>

#include "dialogues/action_info.h"
#include "dialogues/dialogue.h"
#include "framework/content.h"
#include "level/level_design.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

/// The text node of an element (plain or CDATA), for its place in the file.
pugi::xml_node TextNode(const pugi::xml_node& e) {
  // The first text child is also the one p.text() reads in CheckDialogues, so offsets counted in
  // that text start at this node.
  for (pugi::xml_node c : e.children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return c;
  return {};
}

}  // namespace

// Reads the level once for its design, then takes the "actions" text of each extension whose
// template is a Dialogue, parses it as a separate XML document and lets every action check itself
// against the design. Messages come out in document order.
std::vector<std::string> CheckDialogues(const XmlDocument& doc) {
  std::vector<std::string> out;
  pugi::xml_node root = doc.doc.document_element();
  std::shared_ptr<LevelDesign> design;
  try {
    design = LevelDesign::Deserialize(root, &doc);
  } catch (const std::exception&) {
    // An unreadable level yields an empty list, not an error.
    return out;
  }
  if (!design) return out;
  for (pugi::xml_node x : root.child("extensions").children()) {
    const Template* t = Content::GetTemplate(x.attribute("type").value());
    if (!t || !t->Is<Dialogue>()) continue;
    for (pugi::xml_node p : x.children("level")) {
      if (std::string_view(p.attribute("name").value()) != "actions") continue;
      const std::string text = p.text().get();
      pugi::xml_node textNode = TextNode(p);
      // Falls back to the line of the parameter element when it holds no text node.
      const int firstLine = textNode ? doc.LineOfOffset(textNode.offset_debug()) : doc.LineOf(p);
      auto where = [&](ptrdiff_t offset) {
        int line = firstLine;
        if (offset > 0)
          line += static_cast<int>(std::count(
              text.begin(), text.begin() + std::min<ptrdiff_t>(offset, text.size()), '\n'));
        return doc.source + ":" + std::to_string(line) + ": ";
      };
      // A blank script is valid and simply has no actions.
      if (text.find_first_not_of(" \t\r\n") == std::string::npos) continue;
      pugi::xml_document script;
      pugi::xml_parse_result r = script.load_buffer(text.data(), text.size());
      if (!r) {
        // One message covers the whole script, since no action can be taken from a broken parse.
        out.push_back(where(r.offset) +
                      "the dialogue's actions are not readable XML: " + r.description());
        continue;
      }
      for (pugi::xml_node e : script.document_element().children()) {
        if (e.type() != pugi::node_element) continue;
        std::string head = where(e.offset_debug()) + "dialogue action <" + e.name() + ">: ";
        std::unique_ptr<ActionInfo> action;
        try {
          action = ActionInfo::Parse(e);
        } catch (const std::exception& ex) {
          out.push_back(head + "cannot be read (" + ex.what() + "); the game skips it");
          continue;
        }
        if (!action) {
          out.push_back(head + "is not a dialogue action; the game skips it");
          continue;
        }
        for (const std::string& m : action->Check(*design))
          out.push_back(head + m + "; the game skips it");
      }
    }
  }
  return out;
}

}  // namespace chipfall

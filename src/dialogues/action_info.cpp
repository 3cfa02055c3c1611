// Action registry, element reading and writing, and the shared text forms.
#include "dialogues/action_info.h"

#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

#include "framework/xml_config.h"
#include "level/level_design.h"
#include "platform/log.h"

namespace chipfall {
namespace {

// Turns script documents into action objects and back, with a registry that maps element names to
// makers. Classes have to be registered before ReadActions runs, since an element with an
// unregistered name is left out. ReadActions hands each element to Parse, which makes the object
// and lets it read its own attributes; WriteActions goes the other way through ToXML. The slot,
// boolean and integer helpers give the actions one common text form, and their exceptions are
// caught per element in ReadActions.
std::map<std::string, ActionInfo::Maker, std::less<>>& Registry() {
  // Filled once at start-up, before any thread plays; read-only afterwards.
  static std::map<std::string, ActionInfo::Maker, std::less<>> registry;
  return registry;
}

}  // namespace

// Ends at once, so an action that overrides only the hooks takes no time in the script.
Routine ActionInfo::Logic() {
  co_return;
}

void ActionInfo::Register(const std::string& className, Maker maker) {
  // A second registration under the same name replaces the first.
  Registry()[className] = std::move(maker);
}

bool ActionInfo::IsRegistered(std::string_view className) {
  return Registry().count(className) > 0;
}

std::string ActionInfo::DisplayName(std::string_view className) {
  std::string_view rest = className;
  if (rest.substr(0, 6) == "Action") rest.remove_prefix(6);
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    // The first letter gets no blank, so "ActionSay" gives "Say". The cast is needed because
    // isupper is undefined for negative char values.
    if (i > 0 && std::isupper(static_cast<unsigned char>(rest[i]))) out += ' ';
    out += rest[i];
  }
  return out;
}

std::unique_ptr<ActionInfo> ActionInfo::Parse(const pugi::xml_node& element) {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  auto it = Registry().find(std::string_view(element.name()));
  if (it == Registry().end()) return nullptr;
  std::unique_ptr<ActionInfo> action = it->second();
  action->name = DisplayName(action->ClassName());
  // May throw on bad attributes; the unique_ptr then frees the half-read action.
  action->Deserialize(element);
  return action;
}

pugi::xml_node ActionInfo::ToXML(const ActionInfo& action, pugi::xml_node parent) {
  // The element takes its name from ClassName, so the class has to be registered under exactly
  // that name for Parse to read it back.
  pugi::xml_node e = parent.append_child(action.ClassName());
  action.Serialize(e);
  return e;
}

std::string ActionInfo::SlotsText(const std::vector<int2>& slots) {
  std::string out;
  for (const int2& s : slots) out += (out.empty() ? "" : ";") + s.ToString();
  return out;
}

std::vector<int2> ActionInfo::ParseSlots(std::string_view text) {
  std::vector<int2> out;
  size_t start = 0;
  // The last part moves start to one past the size, which ends the loop. "A;" yields "A" and then
  // an empty part at start 2; blank parts are skipped, so empty text and a trailing separator are
  // both fine.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    bool blank = part.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (!blank) out.push_back(int2::Parse(part));
    start = end + 1;
  }
  return out;
}

bool ActionInfo::ReadBool(const pugi::xml_node& element, const char* name) {
  return std::string_view(element.attribute(name).value()) == "1";
}

void ActionInfo::WriteBool(pugi::xml_node element, const char* name, bool value) {
  element.append_attribute(name).set_value(value ? "1" : "0");
}

int ActionInfo::ReadInt(const pugi::xml_node& element, const char* name, int fallback) {
  pugi::xml_attribute a = element.attribute(name);
  // Only a missing attribute gives the fallback; one that is present is either parsed or throws.
  if (!a) return fallback;
  int v = 0;
  if (!ParseIntText(a.value(), v))
    throw std::runtime_error(std::string("\"") + name + "\" is not an integer: \"" + a.value() +
                             "\"");
  return v;
}

std::vector<int2> ActionInfo::OffBoard(const std::vector<int2>& slots, const LevelDesign& design) {
  std::vector<int2> out;
  for (const int2& c : slots) {
    bool found = false;
    // Compares with the design's slots, not the live board, so it works without a running level.
    // Order and repeats of the input are kept.
    for (const SlotSettings& s : design.slots) found = found || s.position == c;
    if (!found) out.push_back(c);
  }
  return out;
}

ActionList ReadActions(std::string_view text, std::string_view source) {
  ActionList actions;
  // Blank text is a level without a script, so it logs nothing.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return actions;
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) {
    Log::Error(std::string(source) + ": the dialogue's actions cannot be read: " + r.description());
    return actions;
  }
  for (pugi::xml_node e : doc.document_element().children()) {
    if (e.type() != pugi::node_element) continue;
    // The try block is inside the loop, so one bad element costs only itself and the rest still
    // load in order.
    try {
      std::unique_ptr<ActionInfo> a = ActionInfo::Parse(e);
      if (a) {
        actions.push_back(std::move(a));
      } else {
        Log::Warning(std::string(source) + ": the dialogue action <" + e.name() +
                     "> is not known and is left out");
      }
    } catch (const std::exception& ex) {
      Log::Error(std::string(source) + ": the dialogue action <" + e.name() +
                 "> cannot be read and is left out: " + ex.what());
    }
  }
  return actions;
}

std::string WriteActions(const ActionList& actions) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("actions");
  for (const auto& a : actions) ActionInfo::ToXML(*a, root);
  std::ostringstream out;
  // Raw format adds no indentation or line breaks, which keeps the script a compact single piece
  // of text.
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

}  // namespace chipfall

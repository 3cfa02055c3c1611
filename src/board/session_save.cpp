// Saving the session being played as one XML document, and restoring it at the next start.
#include <set>
#include <sstream>

#include "board/field_assistant.h"
#include "board/level_extension.h"
#include "board/level_goal.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/reaction.h"
#include "board/session_assistant.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/xml_config.h"
#include "level/level_assistant.h"
#include "level/level_design.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

// Signals a saved document that cannot be used. The helpers below and FromXml throw it, and
// FromXml catches it together with other standard exceptions, so it does not reach the caller of
// Load.
class RestoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An absent attribute is an error, but one that is present with an empty value passes; ParseMask
// relies on this for an empty mask.
pugi::xml_attribute Required(pugi::xml_node n, const char* name) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a)
    throw RestoreError(std::string("the attribute \"") + name + "\" of <" + n.name() +
                       "> is missing");
  return a;
}

// Tests presence only, so an empty section such as a goals element without children is accepted.
pugi::xml_node RequiredChild(pugi::xml_node n, const char* name) {
  pugi::xml_node c = n.child(name);
  if (!c) throw RestoreError(std::string("the element <") + name + "> is missing");
  return c;
}

// The parsed number is returned only after ParseIntText has succeeded; text that is not a number
// ends the restore instead of counting as zero.
int RequiredInt(pugi::xml_node n, const char* name) {
  int v;
  const char* text = Required(n, name).value();
  if (!ParseIntText(text, v))
    throw RestoreError(std::string("the attribute \"") + name + "\" is not a number: \"" + text +
                       "\"");
  return v;
}

// Writes the pairs in mask order as enum numbers, for example "0:3,1:0". Renumbering ItemColor
// would therefore change the meaning of sessions already saved.
std::string MaskText(const ColorMask& mask) {
  std::string out;
  for (auto& [from, to] : mask.pairs()) {
    if (!out.empty()) out += ",";
    out += std::to_string(static_cast<int>(from)) + ":" + std::to_string(static_cast<int>(to));
  }
  return out;
}

// Reverses MaskText: "0:3,1:0" is cut at the comma, then each part at its colon, giving two pairs
// in the same order. A part without a colon, as in "0:3,1", rejects the whole save. Empty text
// gives an empty mask.
ColorMask ParseMask(const std::string& text) {
  ColorMask mask;
  if (text.empty()) return mask;
  std::stringstream ss(text);
  std::string pair;
  while (std::getline(ss, pair, ',')) {
    auto colon = pair.find(':');
    int from, to;
    if (colon == std::string::npos || !ParseIntText(pair.substr(0, colon), from) ||
        !ParseIntText(pair.substr(colon + 1), to))
      throw RestoreError("the colour mask \"" + text + "\" cannot be read");
    mask.Set(static_cast<ItemColor>(from), static_cast<ItemColor>(to));
  }
  return mask;
}

}  // namespace

// The switch has no default, and the final return covers a kind value outside the three cases.
SlotContent::Type SlotContentTypeOf(const ISlotContent* piece) {
  if (!piece) return SlotContent::Type::Unknown;
  switch (piece->kind()) {
    case ISlotContent::Kind::Chip:
      return SlotContent::Type::Chip;
    case ISlotContent::Kind::Block:
      return SlotContent::Type::Block;
    case ISlotContent::Kind::Modifier:
      return SlotContent::Type::Modifier;
  }
  return SlotContent::Type::Unknown;
}

std::string SessionInfo::ToXml() {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("session");
  root.append_attribute("level_number").set_value(level());
  root.append_attribute("score").set_value(score);
  root.append_attribute("moves_count").set_value(GetMovesCount());
  root.append_attribute("color_mask").set_value(MaskText(colorMask).c_str());
  root.append_attribute("boosterSelected").set_value(boosterSelected ? "True" : "False");
  root.append_attribute("deepIndex").set_value(deepIndex);
  // The sections are created before anything is filled in, because FromXml demands all six even
  // when there is no rule, goal or reaction to write.
  pugi::xml_node ruleNode = root.append_child("rule");
  pugi::xml_node slots = root.append_child("slots");
  pugi::xml_node bigs = root.append_child("bigObjects");
  pugi::xml_node goalsNode = root.append_child("goals");
  pugi::xml_node reactionsNode = root.append_child("reactions");
  pugi::xml_node extensionsNode = root.append_child("extensions");
  if (rule) rule->Serialize(ruleNode);
  for (ILevelGoal* g : goals) {
    // The element is named after the template the goal was made from, and FromXml finds the
    // template by that name. A goal without one could not be restored.
    if (!g->original) continue;
    g->Serialize(goalsNode.append_child(g->original->name.c_str()));
  }
  // A big object can turn up in the content of several slots. The set lets it be written once,
  // with the position of the first slot met in design order, and it is kept out of the slot
  // elements on each visit.
  std::set<ISlotContent*> bigSeen;
  for (const SlotSettings& settings : _design->slots) {
    // The design supplies the positions and their order, while the pieces come from the live
    // board. A position with no slot on the board is not written.
    Slot* s = Slot::HasSlot(settings.position);
    if (!s) continue;
    pugi::xml_node sn = slots.append_child("slot");
    sn.append_attribute("position").set_value(s->position.ToString().c_str());
    for (ISlotContent* piece : s->Content()) {
      if (!piece->original) continue;
      if (dynamic_cast<IBigObject*>(piece)) {
        if (bigSeen.insert(piece).second) {
          pugi::xml_node b = bigs.append_child(piece->original->name.c_str());
          b.append_attribute("position").set_value(s->position.ToString().c_str());
          piece->Serialize(b);
        }
        continue;
      }
      piece->Serialize(sn.append_child(piece->original->name.c_str()));
    }
  }
  // KindName has to match a key of reactionProviderKinds, or the provider is dropped on restoring.
  for (auto& p : reactions) p->Serialize(reactionsNode.append_child(p->KindName().c_str()));
  for (ILevelExtension* e : ILiveContent::GetAll<ILevelExtension>()) {
    if (!e->original) continue;
    e->Serialize(extensionsNode.append_child(e->original->name.c_str()));
  }
  return XmlToString(doc, true);
}

// Rebuilds a design from the save, then bakes a session from it. Everything is read into a copy of
// the level first, so a malformed header or section stops the restore before a session exists.
// Returns null on failure.
std::shared_ptr<SessionInfo> SessionInfo::FromXml(const std::string& text) {
  try {
    XmlDocument doc = LoadXmlText(text, sessionSaveKey);
    pugi::xml_node root = doc.doc.document_element();
    if (std::string_view(root.name()) != "session")
      throw RestoreError("the root element is not <session>");
    int number = RequiredInt(root, "level_number");
    int scoreValue = RequiredInt(root, "score");
    int moves = RequiredInt(root, "moves_count");
    int deep = RequiredInt(root, "deepIndex");
    ColorMask mask = ParseMask(Required(root, "color_mask").value());
    std::string booster = Required(root, "boosterSelected").value();
    // Lower-casing accepts both the "True" that ToXml writes and "true".
    for (auto& ch : booster) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (booster != "true" && booster != "false")
      throw RestoreError("the attribute \"boosterSelected\" is not True or False");
    pugi::xml_node ruleNode = RequiredChild(root, "rule");
    pugi::xml_node slotsNode = RequiredChild(root, "slots");
    pugi::xml_node bigNode = RequiredChild(root, "bigObjects");
    pugi::xml_node goalsNode = RequiredChild(root, "goals");
    pugi::xml_node reactionsNode = RequiredChild(root, "reactions");
    pugi::xml_node extensionsNode = RequiredChild(root, "extensions");

    // The level's own design supplies what the save does not hold, so the level must still exist.
    // It is cloned because the moves, slots, goals and extensions are replaced below.
    auto source = LevelAssistant::main ? LevelAssistant::main->GetDesign(number) : nullptr;
    if (!source) throw RestoreError("there is no level " + std::to_string(number) + " any more");
    std::shared_ptr<LevelDesign> copy = source->Clone();
    copy->movesCount = moves;

    copy->slots.clear();
    for (pugi::xml_node sn : slotsNode.children("slot")) {
      SlotSettings settings(int2::Parse(Required(sn, "position").value()));
      for (pugi::xml_node child : sn.children()) {
        if (child.type() != pugi::node_element) continue;
        const Template* t = Content::GetTemplate(child.name());
        ISlotContent* proto = t ? t->As<ISlotContent>() : nullptr;
        // A slot piece whose template is gone is skipped and the rest of the slot is kept; the
        // same goes for goals and extensions. An unknown big object rejects the save instead.
        if (!proto) continue;
        settings.content.emplace_back(t->name, SlotContentTypeOf(proto));
        // The template's own piece acts as the reader: it fills the settings entry just added, and
        // that entry goes into the design.
        proto->Deserialize(child, settings.content.back());
      }
      copy->slots.push_back(std::move(settings));
    }

    // A new list is assigned instead of clearing the old one, so another holder of the old shared
    // pointer keeps its contents.
    copy->bigObjects = std::make_shared<std::vector<BigObjectSettings>>();
    for (pugi::xml_node bn : bigNode.children()) {
      if (bn.type() != pugi::node_element) continue;
      const Template* t = Content::GetTemplate(bn.name());
      ISlotContent* proto = t ? t->As<ISlotContent>() : nullptr;
      if (!proto)
        throw RestoreError(std::string("no piece template is named \"") + bn.name() + "\"");
      BigObjectSettings big(int2::Parse(Required(bn, "position").value()));
      big.content = SlotContent(t->name, SlotContentTypeOf(proto));
      proto->Deserialize(bn, big.content);
      copy->bigObjects->push_back(std::move(big));
    }

    // Goals are taken from the save and not from the level, so Bake creates them from the saved
    // values through SetInfo.
    copy->goals.clear();
    for (pugi::xml_node gn : goalsNode.children()) {
      if (gn.type() != pugi::node_element) continue;
      const Template* t = Content::GetTemplate(gn.name());
      ILevelGoal* proto = t ? t->As<ILevelGoal>() : nullptr;
      if (!proto) continue;
      LevelGoalInfo info{TemplateRef(t->name)};
      proto->Deserialize(gn, info);
      copy->goals.push_back(std::move(info));
    }

    copy->extensions.clear();
    for (pugi::xml_node en : extensionsNode.children()) {
      if (en.type() != pugi::node_element) continue;
      const Template* t = Content::GetTemplate(en.name());
      ILevelExtension* proto = t ? t->As<ILevelExtension>() : nullptr;
      if (!proto) continue;
      LevelExtensionInfo info{TemplateRef(t->name)};
      proto->Deserialize(en, info);
      copy->extensions.push_back(std::move(info));
    }

    auto session = std::make_shared<SessionInfo>();
    // Design and mask have to be set before Bake, which locks both. Bake is told not to generate
    // colours, as the pieces already carry theirs.
    session->SetDesign(copy);
    session->SetMask(mask);
    session->Bake(false);
    // These values follow Bake because it sets a starting deepIndex of its own on a deep level,
    // which would overwrite the saved one.
    session->score = scoreValue;
    session->deepIndex = deep;
    session->boosterSelected = booster == "true";
    session->reactions.clear();
    for (pugi::xml_node rn : reactionsNode.children()) {
      if (rn.type() != pugi::node_element) continue;
      auto it = reactionProviderKinds().find(rn.name());
      if (it == reactionProviderKinds().end()) continue;
      auto provider = it->second();
      provider->Deserizalie(rn);
      session->reactions.push_back(std::move(provider));
    }
    // The rule is created by Bake, so its saved state can be read only from here on. Without a
    // rule the session is still returned.
    if (session->rule) session->rule->Deserialize(ruleNode);
    return session;
  } catch (const std::exception& e) {
    Log::Error(std::string("The saved session cannot be restored: ") + e.what());
    // The field is removed as well, so a failed restore does not leave a board behind without a
    // session.
    if (FieldAssistant::main) FieldAssistant::main->RemoveField();
    return nullptr;
  }
}

void SessionInfo::Save(bool force) {
  // This switch wins over force, which overrides only the session's own allowsToSave. A forced
  // save is still skipped while save_sessions is off.
  if (!SessionAssistant::main || !SessionAssistant::main->save_sessions) return;
  if (!settings.allowsToSave && !force) return;
  ::chipfall::Settings::main().Set(sessionSaveKey, ToXml());
  ::chipfall::Settings::main().Flush();
}

std::shared_ptr<SessionInfo> SessionInfo::Load() {
  if (!SessionAssistant::main || !SessionAssistant::main->save_sessions) return nullptr;
  auto text = ::chipfall::Settings::main().Get(sessionSaveKey);
  // Empty text counts as no saved session, so it is not reported as an error.
  if (!text || text->empty()) return nullptr;
  auto session = FromXml(*text);
  // The selected level becomes the restored design itself, not a copy, and stays untouched when
  // restoring fails.
  if (session) LevelDesign::selected = session->_design;
  return session;
}

void SessionInfo::RemoveSavedSession() {
  ::chipfall::Settings::main().Delete(sessionSaveKey);
  ::chipfall::Settings::main().Flush();
}

}  // namespace chipfall

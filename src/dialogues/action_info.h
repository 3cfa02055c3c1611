// The base of a dialogue's scripted actions, their registry by element name and their text forms.
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/grid.h"
#include "platform/routine.h"

namespace chipfall {

class Dialogue;
class LevelDesign;

/// One step of a dialogue's script. The element that stores it is named after its class.
class ActionInfo {
 public:
  virtual ~ActionInfo() = default;

  /// The dialogue that runs the action (set when the dialogue is set up).
  Dialogue* dialogue = nullptr;
  /// The class name without "Action", with a blank before every later capital.
  std::string name;

  virtual const char* ClassName() const = 0;

  // Hooks every action hears, in list order; all empty here.
  virtual void OnDialogueCreated() {}
  virtual void OnDialogueStart() {}
  virtual void OnActionStart(ActionInfo& info) {}
  virtual void OnActionComplete(ActionInfo& info) {}
  virtual void OnDialogueComplete() {}
  /// What the action does when its turn comes; the script waits for it to end.
  virtual Routine Logic();

  /// Writes and reads the element's attributes (and text).
  virtual void Serialize(pugi::xml_node element) const {}
  virtual void Deserialize(const pugi::xml_node& element) {}
  /// A one-line summary for tools; empty by default.
  virtual std::string GetDetails() const { return {}; }
  /// What is wrong with the action on this level ("" parts are none); the game skips such an
  /// action and plays on.
  virtual std::vector<std::string> Check(const LevelDesign& design) const { return {}; }
  /// The action now waits for the player's move (not for time, a tap or the board).
  virtual bool WaitsForPlayer() const { return false; }
  /// The display name.
  std::string ToString() const { return name; }

  /// The action an element stores; none for an element named after no action class. Throws
  /// for an element whose attributes cannot be read.
  static std::unique_ptr<ActionInfo> Parse(const pugi::xml_node& element);
  /// Appends the element of an action to `parent`.
  static pugi::xml_node ToXML(const ActionInfo& action, pugi::xml_node parent);
  /// "ActionWaitNextMove" gives "Wait Next Move".
  static std::string DisplayName(std::string_view className);

  using Maker = std::function<std::unique_ptr<ActionInfo>()>;
  /// Registers an action class under its class name (once, at start-up).
  static void Register(const std::string& className, Maker maker);
  template <class T>
  static void Register(const std::string& className) {
    Register(className, [] { return std::make_unique<T>(); });
  }
  static bool IsRegistered(std::string_view className);

  // Text forms shared by the actions.
  /// Coordinates in their text form, joined with ";"; empty for none.
  static std::string SlotsText(const std::vector<int2>& slots);
  /// Reads a slot list; throws for a part that is not a coordinate.
  static std::vector<int2> ParseSlots(std::string_view text);
  /// True only for the text "1".
  static bool ReadBool(const pugi::xml_node& element, const char* name);
  static void WriteBool(pugi::xml_node element, const char* name, bool value);
  /// The integer of an attribute; `fallback` when it is absent; throws when it is not one.
  static int ReadInt(const pugi::xml_node& element, const char* name, int fallback);
  /// The slots of the list that are not on the design's board.
  static std::vector<int2> OffBoard(const std::vector<int2>& slots, const LevelDesign& design);
};

/// The ordered actions of a script.
using ActionList = std::vector<std::unique_ptr<ActionInfo>>;

/// Reads a script document: the root's child elements in order. An element that cannot be read
/// is dropped with a logged message; a document that cannot be read gives no actions.
/// `source` names the level in the messages.
ActionList ReadActions(std::string_view text, std::string_view source);
/// The script document of a list of actions.
std::string WriteActions(const ActionList& actions);

}  // namespace chipfall

// Shows a line in the speech bubble and waits until the player taps it.
#pragma once

#include "dialogues/action_character.h"
#include "dialogues/action_info.h"

namespace chipfall {

class ActionSay : public ActionInfo {
 public:
  std::string text;
  /// `key` names a localised line instead of `text`.
  bool localized = false;
  std::string key;
  /// The corner whose character speaks.
  ActionCharacter::Corner corner = ActionCharacter::Corner::Left;

  const char* ClassName() const override { return "ActionSay"; }
  void OnDialogueStart() override;
  void OnDialogueComplete() override;
  Routine Logic() override;
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  std::string GetDetails() const override;
  std::vector<std::string> Check(const LevelDesign& design) const override;
  /// The line the bubble shows ("" when there is none to show).
  std::string Line() const;
};

}  // namespace chipfall

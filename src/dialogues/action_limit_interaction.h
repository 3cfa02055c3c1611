// Lets only some slots take the player's input (or lifts that limit).
#pragma once

#include "dialogues/action_info.h"

namespace chipfall {

class ActionLimitInteraction : public ActionInfo {
 public:
  std::vector<int2> slots;
  /// Lifts the limit instead of setting it.
  bool disable = false;
  const char* ClassName() const override { return "ActionLimitInteraction"; }
  void OnDialogueStart() override;
  void OnDialogueComplete() override;
  Routine Logic() override;
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  std::vector<std::string> Check(const LevelDesign& design) const override;
};

}  // namespace chipfall

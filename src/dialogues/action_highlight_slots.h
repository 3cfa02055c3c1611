// Outlines some slots of the board (or hides the outline when given none).
#pragma once

#include "dialogues/action_info.h"

namespace chipfall {

class ActionHighlightSlots : public ActionInfo {
 public:
  bool autohide = false;
  std::vector<int2> slots;
  const char* ClassName() const override { return "ActionHighlightSlots"; }
  void OnDialogueStart() override;
  void OnDialogueComplete() override;
  Routine Logic() override;
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  std::vector<std::string> Check(const LevelDesign& design) const override;
};

}  // namespace chipfall

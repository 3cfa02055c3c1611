// Moves the pointing hand over some slots to show a move (or hides it when given none).
#pragma once

#include "dialogues/action_info.h"
#include "dialogues/dialogue_helper.h"

namespace chipfall {

class ActionHelper : public ActionInfo {
 public:
  std::vector<int2> slots;
  DialogueHelper::LoopingMode looping = DialogueHelper::LoopingMode::Loop;
  bool autohide = true;
  const char* ClassName() const override { return "ActionHelper"; }
  void OnDialogueComplete() override;
  Routine Logic() override;
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  std::vector<std::string> Check(const LevelDesign& design) const override;
};

}  // namespace chipfall

// Shows or hides a character in a corner of the dialogue's overlay, in a given pose.
#pragma once

#include "dialogues/action_info.h"
#include "framework/content.h"

namespace chipfall {

class ActionCharacter : public ActionInfo {
 public:
  enum class Corner : int32_t { Left = 0, Right = 1 };
  enum class ActionType : int32_t { Show = 0, Hide = 1 };

  /// The character template ("prefab").
  TemplateRef template_;
  Corner corner = Corner::Left;
  ActionType type = ActionType::Show;
  std::string pose;

  const char* ClassName() const override { return "ActionCharacter"; }
  void OnDialogueStart() override;
  void OnDialogueComplete() override;
  Routine Logic() override;
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  std::string GetDetails() const override;
  std::vector<std::string> Check(const LevelDesign& design) const override;

  static const char* CornerName(Corner corner);
};

}  // namespace chipfall

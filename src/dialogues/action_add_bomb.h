// Drops pieces of one template onto given slots of the board.
#pragma once

#include "dialogues/action_info.h"
#include "framework/content.h"

namespace chipfall {

class ActionAddBomb : public ActionInfo {
 public:
  /// The chip template placed ("prefab").
  TemplateRef template_;
  std::vector<int2> slots;
  const char* ClassName() const override { return "ActionAddBomb"; }
  Routine Logic() override;
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  std::string GetDetails() const override;
  std::vector<std::string> Check(const LevelDesign& design) const override;
};

}  // namespace chipfall

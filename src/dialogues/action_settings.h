// Switches boosters and hints for the tutorial and names the key path of its localised lines.
#pragma once

#include "dialogues/action_info.h"

namespace chipfall {

class ActionSettings : public ActionInfo {
 public:
  bool mBooster = true;
  bool sBooster = true;
  /// Switches boosters and hints back on when the dialogue ends.
  bool rollback = false;
  bool hints = true;
  std::string keyPath;

  const char* ClassName() const override { return "ActionSettings"; }
  void OnDialogueCreated() override;
  void OnDialogueComplete() override;
  Routine Logic() override;
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;

 private:
  void Apply();
};

}  // namespace chipfall

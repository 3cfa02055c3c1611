// A pause in a dialogue's script.
#pragma once

#include "dialogues/action_info.h"

namespace chipfall {

class ActionDelay : public ActionInfo {
 public:
  /// Seconds of game time.
  float duration = 0;
  const char* ClassName() const override { return "ActionDelay"; }
  Routine Logic() override;
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  std::string GetDetails() const override;
};

}  // namespace chipfall

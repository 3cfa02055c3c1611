// Waits until the player has made a move (and, unless told otherwise, until it has played out).
#pragma once

#include "dialogues/action_info.h"

namespace chipfall {

class ActionWaitNextMove : public ActionInfo {
 public:
  /// Ends shortly after the move instead of after its falls and matches.
  bool skipMatching = false;
  const char* ClassName() const override { return "ActionWaitNextMove"; }
  Routine Logic() override;
  bool WaitsForPlayer() const override { return waiting_; }
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;

 private:
  bool waiting_ = false;
};

}  // namespace chipfall

// TEMPORARY: replaced by the presentation branch.
#pragma once
#include "framework/singleton.h"
#include "platform/routine.h"
namespace chipfall {
class GameCamera : public SingletonAssistant<GameCamera> {
 public:
  void ShowField(float speed) {}
  Routine HideField() { return EmptyRoutine(); }
  void SetPosition(float y, float size) {}
  bool IsShowing() const { return false; }
};
}  // namespace chipfall

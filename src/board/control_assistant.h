// Player input: the pointer as three flags and a board point, fed to the rule once per frame.
#pragma once

#include <functional>

#include "framework/singleton.h"
#include "platform/routine.h"
#include "platform/vec.h"

namespace chipfall {

class LevelRule;
class Slot;

class ControlAssistant : public SingletonAssistant<ControlAssistant> {
 public:
  enum class ControlMode : int32_t { Regular = 0, Click = 1, Autopilot = 2 };

  /// The pointer as the front end (or a test) sees it this frame, in board units.
  struct Pointer {
    bool began = false;
    bool pressed = false;
    bool overUI = false;
    float2 boardPoint;
  };

  ControlAssistant();

  bool isMobilePlatform = false;
  std::function<bool()> isBegan;
  std::function<bool()> isPress;
  std::function<float2()> getPoint;
  ControlMode currentMode = ControlMode::Regular;
  std::function<void(Slot*)> onClick;
  /// Fed every frame by the window front end or by a headless driver, through SetPointer.
  Pointer pointer;
  /// Sets the pointer and wakes the input routine if it sleeps on an idle pointer.
  void SetPointer(const Pointer& p) {
    bool wasIdle = PointerIdle();
    pointer = p;
    if (wasIdle != PointerIdle()) pointerWake_.Raise();
  }

  /// The input routine started by LevelRule::Run beside the session sequence.
  Routine ControlRoutine(LevelRule* rule);
  /// Game time runs, a session exists and it is playing.
  bool IsControl() const;
  bool IsOverUI() const { return pointer.overUI; }
  void ClickControl();
  Slot* GetSlotFromTouch() const;
  void ChangeMode(ControlMode mode) { currentMode = mode; }
  ControlMode GetMode() const { return currentMode; }

  /// The slot whose square contains a board point, or none.
  static Slot* SlotAt(float2 boardPoint);

 private:
  /// Neither pressed nor just pressed: the rule has nothing to read from it.
  bool PointerIdle() const { return !pointer.began && !pointer.pressed; }
  WakeSignal pointerWake_;
  /// Woken with every sleeper (a session starting or ending, the clock stopping).
  WakeSignal controlWake_;
};

}  // namespace chipfall

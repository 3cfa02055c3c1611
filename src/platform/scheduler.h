// The per-thread scheduler that resumes every running step sequence once per frame.
#pragma once

#include <cstdint>

#include "platform/routine.h"
#include "platform/scene_object.h"

namespace chipfall {

using TaskId = uint64_t;

/// Resumes every sequence once per frame, in start order. A sequence with an owner ends when
/// the owner is destroyed. Starting a sequence runs it at once up to its first wait.
class Scheduler {
 public:
  static TaskId Start(Routine routine, const SceneObject* owner = nullptr);
  static void Stop(TaskId id);
  /// Ends every sequence owned by this object.
  static void StopOwnedBy(const SceneObject* owner);
  static bool IsRunning(TaskId id);
  /// One frame: resumes every sequence whose wait is over.
  static void Tick();
  /// Sequences still running.
  static size_t Count();
  /// Ends every sequence.
  static void Clear();
  /// Makes every sleeping sequence test its condition at its next turn (a change of state that
  /// many sleepers read, such as the playing mode).
  static void WakeAll();
  /// WakeAll, leaving asleep the sleepers on signals of `group`.
  static void WakeAllBut(uint8_t group);
  /// No sequence is awake: until a timer falls due (or something outside the sequences
  /// raises a signal), a frame would resume nothing.
  static bool Idle();
  /// Some timer falls due in the current frame (its time having begun).
  static bool AnyTimerDue();
  /// Turns taken since the thread started: a frame that adds none resumed and tested nothing.
  static uint64_t Turns();
  /// Tests sleepers' conditions every frame anyway and stops the program when one holds
  /// without a wake (on by default when CHIPFALL_CHECK_WAKES is set). Returns the old setting.
  static bool SetCheckSleepers(bool on);
};

}  // namespace chipfall

// The frame loop: advances time, runs per-frame callbacks and sequences, ends the frame.
#pragma once

#include <cstdint>
#include <functional>

namespace chipfall {

/// Fixed frame duration of the headless driver (60 frames per second).
inline constexpr float kHeadlessFrame = 1.0f / 60.0f;

class FrameLoop {
 public:
  /// Runs one frame of `seconds`: time advances, early callbacks run (input), every sequence
  /// is resumed, late callbacks run (drawing), destroyed objects are deleted.
  static void Step(float seconds = kHeadlessFrame);
  /// One headless frame, passed over when nothing would happen in it: every sequence asleep,
  /// no timer due once its time has begun, no callback, nothing to delete. Only the clock
  /// then advances, by the same addition as a frame stepped in full, so the outcome is the
  /// same to the last bit. Returns true for a frame passed over. In check mode the frame is
  /// stepped in full anyway and the program stops if it did anything.
  static bool StepOrSkip(float seconds = kHeadlessFrame);
  /// Frames passed over by StepOrSkip on this thread.
  static int64_t SkippedFrames();
  /// Steps in full every frame StepOrSkip would pass over, and stops the program when one of
  /// them resumes or tests a sequence (on by default when CHIPFALL_CHECK_SKIP or
  /// CHIPFALL_CHECK_WAKES is set). Returns the old setting.
  static bool SetCheckSkips(bool on);
  /// Steps `frames` fixed headless frames as fast as the CPU allows.
  static void Run(int frames);
  /// Steps headless frames until `done` holds (tested after each frame) or `maxFrames` pass;
  /// returns whether `done` held.
  static bool RunUntil(const std::function<bool()>& done, int maxFrames);

  static int AddEarlyCallback(std::function<void()> fn);
  static int AddLateCallback(std::function<void()> fn);
  static void RemoveCallback(int token);
  static void ClearCallbacks();
};

}  // namespace chipfall

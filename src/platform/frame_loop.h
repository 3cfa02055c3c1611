// The frame loop: advances time, runs per-frame callbacks and sequences, ends the frame.
#pragma once

#include <functional>

namespace chipfall {

/// Fixed frame duration of the headless driver (60 frames per second).
inline constexpr float kHeadlessFrame = 1.0f / 60.0f;

class FrameLoop {
 public:
  /// Runs one frame of `seconds`: time advances, early callbacks run (input), every sequence
  /// is resumed, late callbacks run (drawing), destroyed objects are deleted.
  static void Step(float seconds = kHeadlessFrame);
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

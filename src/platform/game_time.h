// Frame time of the running game: game time, unscaled time, time scale, frame count.
#pragma once

#include <cstdint>

namespace chipfall {

/// Per-thread clock of the frame loop. Game time advances by the frame duration times the
/// time scale (0 pauses it); unscaled time always advances by the frame duration.
class GameTime {
 public:
  /// Seconds of game time the current frame took (scaled).
  static float deltaTime();
  /// Seconds of real time the current frame took (not scaled, but clamped by the window).
  static float unscaledDeltaTime();
  /// Seconds that really passed since the previous frame began, unclamped: the monotonic
  /// clock's reading in a window (a stalled or suspended game included), the frame step in a
  /// headless loop. The trusted clock advances by it.
  static double realDeltaTime();
  /// Game time in seconds since the loop started.
  static double time();
  /// Unscaled time in seconds since the loop started.
  static double unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  /// Frames stepped so far (the first frame is 1).
  static int64_t frameCount();

  /// Wall-clock seconds used by time slicing. Headless loops tie it to unscaled time, so a
  /// replay builds and loads over the same frames on every machine; windows use a real clock.
  static double WallClock();
  static void UseRealWallClock(bool real);
  /// Test hook: the monotonic seconds the real wall clock reads (null: the steady clock).
  static void SetWallClockSource(double (*source)());

  /// Starts a new frame of `unscaledSeconds` (called by the frame loop only).
  static void BeginFrame(float unscaledSeconds);
  /// Back to time 0, scale 1, frame 0.
  static void Reset();
};

}  // namespace chipfall

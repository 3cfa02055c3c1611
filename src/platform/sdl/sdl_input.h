// Translation of SDL events into the game's per-frame input, pause and quit state.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/pointer_input.h"

namespace chipfall::sdl {

/// The key the game knows for an SDL key code, if any.
std::optional<Key> KeyFromSdl(SDL_Keycode code);

/// Collects SDL events between frames. Mouse events that SDL synthesises from touches are
/// ignored (the touch events themselves are used); only the first finger down counts.
class SdlInput {
 public:
  /// `logicalSize` maps touch coordinates (0..1 of the window) to logical pixels.
  void Handle(const SDL_Event& event, Vec2 logicalSize);
  /// Moves what was collected into `info` and starts collecting the next frame.
  void Fill(FrameInfo& info);

  bool paused() const { return paused_; }
  /// Called at once whenever the application pause state changes.
  std::function<void(bool paused)> onPause;

 private:
  void UpdatePause();

  PointerTracker pointer_;
  std::optional<SDL_FingerID> finger_;
  std::vector<Key> keys_;
  std::vector<bool> pauseEvents_;
  bool quit_ = false;
  bool focused_ = true;
  bool minimized_ = false;
  bool background_ = false;
  bool paused_ = false;
};

}  // namespace chipfall::sdl

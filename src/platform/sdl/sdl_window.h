// The game window: a portrait, high-DPI SDL window with a renderer and the frame loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/pointer_input.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_input.h"

struct SDL_Window;

namespace chipfall::sdl {

struct SdlWindowOptions {
  std::string title = "Chipfall";
  int width = 540;   ///< logical pixels (phone portrait)
  int height = 960;  ///< logical pixels
  bool resizable = true;
  bool vsync = true;
};

/// Opens the window and runs the frame loop; all drawing goes through canvas().
class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// False when no window can be made (e.g. no display); error() says why.
  bool Open(const SdlWindowOptions& options = {});
  const std::string& error() const { return error_; }
  bool isOpen() const { return window_ != nullptr; }

  /// Calls `frame` once per displayed frame with the real frame time (at most 0.1 s) and the
  /// input since the previous frame, then presents; ends when `frame` returns false.
  void Run(const std::function<bool(FrameInfo&)>& frame);
  /// Called whenever the window loses or regains focus, is minimised or restored.
  void SetPauseCallback(std::function<void(bool paused)> callback);

  /// Valid after Open().
  SdlCanvas& canvas() { return *canvas_; }
  Vec2 logicalSize() const;
  float pixelScale() const;
  bool softwareRenderer() const { return software_; }
  SDL_Window* window() { return window_; }
  SDL_Renderer* renderer() { return renderer_; }

  /// Longest frame time handed to the game, in seconds.
  static constexpr float kMaxFrameSeconds = 0.1f;

 private:
  void UpdateSize();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  SdlInput input_;
  bool software_ = false;
  bool vsync_ = false;
  bool videoStarted_ = false;
  std::string error_;
};

}  // namespace chipfall::sdl

// The page the game runs in: the browser's frame callback, its input, size and visibility.
#pragma once

#include <functional>
#include <vector>

#include "platform/pointer_input.h"
#include "platform/web/web_canvas.h"

namespace chipfall::web {

/// Runs the game's frames from the browser's animation frames (emscripten_set_main_loop,
/// without ASYNCIFY: each frame is one call that returns, its state lives on the heap). The
/// canvas fills the window in CSS pixels at the device pixel ratio. The first finger (or the
/// left mouse button) is the pointer; a hidden page pauses the game and stops the frames until
/// it shows again.
class WebPage {
 public:
  /// The frame function returns false to stop the loop.
  using Frame = std::function<bool(FrameInfo&)>;

  /// Listens to the canvas and the window; one page per program.
  WebPage();
  /// Starts the loop and returns at once; the page keeps running `frame` afterwards.
  void Start(Frame frame);

  WebCanvas& canvas() { return canvas_; }
  /// Logical (CSS pixel) size of the canvas element.
  Vec2 logicalSize() const;
  /// Called at once whenever the page is hidden (true) or shown again (false).
  std::function<void(bool paused)> onPause;

  // What the browser's event callbacks report.
  void PointerDown(Vec2 position, bool touch) { pointer_.Down(position, touch); }
  void PointerUp(Vec2 position, bool touch) { pointer_.Up(position, touch); }
  void PointerMove(Vec2 position, bool touch) { pointer_.Move(position, touch); }
  void PointerLeave() { pointer_.Leave(); }
  void PointerCancel() { pointer_.Cancel(); }
  void Wheel(Vec2 notches) { pointer_.Wheel(notches); }
  void KeyDown(Key key) { keys_.push_back(key); }
  void SetHidden(bool hidden);
  bool hidden() const { return hidden_; }
  /// Runs one frame; the browser calls it.
  void Step();
  /// The touch that is the pointer while a finger is down, -1 when none.
  int& pointerFinger() { return finger_; }

 private:
  Frame frame_;
  WebCanvas canvas_;
  PointerTracker pointer_;
  std::vector<Key> keys_;
  std::vector<bool> pauseEvents_;
  bool hidden_ = false;
  double lastTime_ = 0.0;
  long long index_ = 0;
  int finger_ = -1;
};

}  // namespace chipfall::web

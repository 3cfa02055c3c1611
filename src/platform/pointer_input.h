// Per-frame input and loop state handed to the game: pointer, keys, pause and quit.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/canvas.h"

namespace chipfall {

/// The primary pointer (left mouse button or first finger) as seen during one frame.
struct PointerState {
  Vec2 position;          ///< logical pixels; last known position
  bool isBegan = false;   ///< went down this frame
  bool isPress = false;   ///< held down (true on the frame it began)
  bool isEnded = false;   ///< came up this frame
  bool isTouch = false;   ///< the last event came from a touch screen, not a mouse
  bool isInside = false;  ///< a mouse is over the window, or a finger is down
  Vec2 wheel;             ///< wheel movement this frame, in notches; y > 0 scrolls up
};

/// Keys the game reacts to; everything else is dropped by the front end.
enum class Key {
  Escape,
  Back,  ///< the phone's back button
  Enter,
  Space,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

/// Everything the game needs to run one frame.
struct FrameInfo {
  float dt = 1.0f / 60.0f;   ///< seconds since the previous frame, at most 0.1
  long long frameIndex = 0;  ///< 0 for the first frame
  Vec2 logicalSize;          ///< logical pixels of the drawing surface this frame
  PointerState pointer;
  std::vector<Key> keysPressed;   ///< keys that went down this frame, in order
  std::vector<bool> pauseEvents;  ///< application pause changes this frame (true = paused)
  bool quitRequested = false;     ///< the user asked to close; return false from the frame to quit

  bool WasPressed(Key key) const {
    return std::find(keysPressed.begin(), keysPressed.end(), key) != keysPressed.end();
  }
};

/// Turns raw down/up/move events into per-frame PointerState. A press and release inside one
/// frame is reported as began+press in that frame and ended in the next, so a quick tap is
/// never lost. Headless drivers use it to script input the same way the window does.
class PointerTracker {
 public:
  void Down(Vec2 position, bool touch) {
    current_.position = position;
    current_.isTouch = touch;
    current_.isInside = true;
    if (held_) return;
    held_ = true;
    current_.isBegan = true;
    current_.isPress = true;
  }
  void Up(Vec2 position, bool touch) {
    current_.position = position;
    current_.isTouch = touch;
    if (!held_) return;
    held_ = false;
    if (current_.isBegan) {
      releaseNextFrame_ = true;  // keep the tap visible for the frame it began
    } else {
      current_.isPress = false;
      current_.isEnded = true;
    }
    if (touch) current_.isInside = false;
  }
  void Move(Vec2 position, bool touch) {
    current_.position = position;
    current_.isTouch = touch;
    if (!touch) current_.isInside = true;
  }
  void Leave() {
    if (!held_) current_.isInside = false;
  }
  void Wheel(Vec2 notches) { current_.wheel = current_.wheel + notches; }
  /// A lost focus lets go of a held pointer so no drag sticks.
  void Cancel() {
    if (held_) Up(current_.position, current_.isTouch);
  }

  /// State of the frame that is ending; the next frame starts from it.
  PointerState TakeFrame() {
    PointerState frame = current_;
    current_.isBegan = false;
    current_.isEnded = false;
    current_.wheel = {};
    if (releaseNextFrame_) {
      releaseNextFrame_ = false;
      current_.isPress = held_;
      current_.isEnded = !held_;
    }
    return frame;
  }
  bool held() const { return held_; }

 private:
  PointerState current_;
  bool held_ = false;
  bool releaseNextFrame_ = false;
};

}  // namespace chipfall

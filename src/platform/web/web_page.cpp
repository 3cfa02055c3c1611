// The browser's callbacks feed the page; the animation frame runs the game's frame.
#include "platform/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace chipfall::web {
namespace {

constexpr const char* kCanvas = "#canvas";
// A long gap between frames counts as at most this much game time.
constexpr float kMaxFrameSeconds = 0.1f;

// Names are the DOM's key values, where space is a single blank. No match gives nullopt, and OnKey
// then leaves the key to the browser.
std::optional<Key> KeyFromName(std::string_view key) {
  struct Entry {
    std::string_view name;
    Key key;
  };
  static constexpr Entry kKeys[] = {
      {"Escape", Key::Escape},
      {"BrowserBack", Key::Back},
      {"Enter", Key::Enter},
      {" ", Key::Space},
      {"Backspace", Key::Backspace},
      {"Tab", Key::Tab},
      {"ArrowLeft", Key::Left},
      {"ArrowRight", Key::Right},
      {"ArrowUp", Key::Up},
      {"ArrowDown", Key::Down},
      {"F1", Key::F1},
      {"F2", Key::F2},
      {"F3", Key::F3},
      {"F4", Key::F4},
      {"F5", Key::F5},
      {"F6", Key::F6},
      {"F7", Key::F7},
      {"F8", Key::F8},
      {"F9", Key::F9},
      {"F10", Key::F10},
      {"F11", Key::F11},
      {"F12", Key::F12},
  };
  for (const Entry& e : kKeys)
    if (e.name == key) return e.key;
  return std::nullopt;
}

// The pointer is the `this` the constructor registered, so the page must stay alive at one
// address.
WebPage* Page(void* user) {
  return static_cast<WebPage*>(user);
}

Vec2 MousePosition(const EmscriptenMouseEvent* e) {
  return {static_cast<float>(e->targetX), static_cast<float>(e->targetY)};
}

// Only the left button (0) presses or releases the pointer, but the others are reported as handled
// too, which stops the browser's default action for the event.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  WebPage* page = Page(user);
  // Touch screens also send mouse events after a touch; a finger that is down wins.
  if (page->pointerFinger() >= 0) return EM_FALSE;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e->button == 0) page->PointerDown(MousePosition(e), false);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (e->button == 0) page->PointerUp(MousePosition(e), false);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      page->PointerMove(MousePosition(e), false);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      page->PointerLeave();
      return EM_TRUE;
    default:
      return EM_FALSE;
  }
}

// Follows one finger by its identifier. If finger 0 goes down and then finger 1, the second is
// ignored; once 0 lifts, 1 does not take over, since only a touchstart claims a free pointer.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  WebPage* page = Page(user);
  int& finger = page->pointerFinger();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event also lists touches that did not cause it.
    if (!t.isChanged) continue;
    const Vec2 at{static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (finger < 0) {
        finger = static_cast<int>(t.identifier);
        page->PointerDown(at, true);
      }
    } else if (static_cast<int>(t.identifier) == finger) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        page->PointerMove(at, true);
      } else {
        page->PointerUp(at, true);
        finger = -1;
      }
    }
  }
  // Taken: the page neither scrolls nor zooms, and no mouse events follow.
  return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
  // The delta that makes one notch: 100 pixels, 3 lines or 1 page. The signs flip below, since the
  // browser counts down and right as positive: a deltaY of -200 pixels becomes 2.
  const double notch = e->deltaMode == DOM_DELTA_PIXEL  ? 100.0
                       : e->deltaMode == DOM_DELTA_LINE ? 3.0
                                                        : 1.0;
  Page(user)->Wheel(
      {static_cast<float>(-e->deltaX / notch), static_cast<float>(-e->deltaY / notch)});
  return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* user) {
  // A held key counts as one press.
  if (e->repeat) return EM_FALSE;
  auto key = KeyFromName(e->key);
  if (!key) return EM_FALSE;
  Page(user)->KeyDown(*key);
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  Page(user)->SetHidden(e->hidden != 0);
  return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
  // A lost focus lets go of a held pointer so no drag sticks.
  Page(user)->PointerCancel();
  return EM_FALSE;
}

void StepPage(void* user) {
  Page(user)->Step();
}

}  // namespace

WebPage::WebPage() {
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  // On the window, so a button let go outside the canvas is still noticed and no drag stays held.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
}

Vec2 WebPage::logicalSize() const {
  double w = 0.0;
  double h = 0.0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  // At least 1 by 1, even when the element has no size.
  return {static_cast<float>(std::max(1.0, w)), static_cast<float>(std::max(1.0, h))};
}

void WebPage::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  // Kept for the next frame, which runs only once the page shows again, so that frame can find
  // true and false together; onPause tells the game at once.
  pauseEvents_.push_back(hidden);
  if (onPause) onPause(hidden);
  // Nothing is drawn for a hidden page; the frames start again, with a fresh clock, when it
  // shows. (Browsers also stop animation frames of hidden pages; this makes it certain.)
  if (hidden) {
    pointer_.Cancel();
    emscripten_pause_main_loop();
  } else {
    // Zero makes the next Step count 1/60 second in place of the hidden time.
    lastTime_ = 0.0;
    emscripten_resume_main_loop();
  }
}

void WebPage::Start(Frame frame) {
  frame_ = std::move(frame);
  // A rate of 0 means the browser's animation frames. EM_FALSE lets the call return normally, so
  // this page must outlive the caller's scope.
  emscripten_set_main_loop_arg(StepPage, this, 0, EM_FALSE);
}

void WebPage::Step() {
  const double now = emscripten_get_now();
  // The clock is in milliseconds: a gap of 16 gives 0.016, and one of 5000 gives 5, cut to 0.1
  // below.
  const float seconds =
      lastTime_ > 0.0 ? static_cast<float>((now - lastTime_) / 1000.0) : 1.0f / 60.0f;
  lastTime_ = now;
  FrameInfo info;
  info.frameIndex = index_++;
  info.dt = std::clamp(seconds, 0.0f, kMaxFrameSeconds);
  info.logicalSize = logicalSize();
  info.pointer = pointer_.TakeFrame();
  // Swapping hands over what gathered since the last frame and leaves empty lists for the next.
  info.keysPressed.swap(keys_);
  info.pauseEvents.swap(pauseEvents_);
  // Comes before the frame function so that it draws at the current size and pixel ratio, with no
  // leftover clips.
  canvas_.BeginFrame(info.logicalSize.x, info.logicalSize.y,
                     static_cast<float>(emscripten_get_device_pixel_ratio()));
  if (!frame_(info)) emscripten_cancel_main_loop();
}

}  // namespace chipfall::web

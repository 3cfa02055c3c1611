// Translation of SDL events into the game's per-frame input.
#include "platform/sdl/sdl_input.h"

namespace chipfall::sdl {

// Gathers SDL events into one frame's worth of input. Handle takes events one at a time and
// updates the pointer tracker, the key list and the flags for focus, minimising and background;
// UpdatePause folds those three flags into one pause state and reports only its changes. Fill then
// hands the collected input to the frame and empties the collectors, while the pause flags and the
// tracked finger carry over.
std::optional<Key> KeyFromSdl(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F2:
      return Key::F2;
    case SDLK_F3:
      return Key::F3;
    case SDLK_F4:
      return Key::F4;
    case SDLK_F5:
      return Key::F5;
    case SDLK_F6:
      return Key::F6;
    case SDLK_F7:
      return Key::F7;
    case SDLK_F8:
      return Key::F8;
    case SDLK_F9:
      return Key::F9;
    case SDLK_F10:
      return Key::F10;
    case SDLK_F11:
      return Key::F11;
    case SDLK_F12:
      return Key::F12;
    default:
      return std::nullopt;
  }
}

void SdlInput::Handle(const SDL_Event& event, Vec2 logicalSize) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so a held key is reported once per press.
      if (event.key.repeat == 0) {
        if (auto key = KeyFromSdl(event.key.keysym.sym)) keys_.push_back(*key);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Without the touch check one tap could press the pointer twice, once as a finger and once
      // as a mouse.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        pointer_.Down({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                      false);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        pointer_.Up({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                    false);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        pointer_.Move({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                      false);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) {
        // SDL reports flipped scrolling with opposite signs; multiplying by -1 undoes that, so a
        // flipped 1.5 is passed on as -1.5.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        pointer_.Wheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // A touch at 0.5, 0.25 in a 400 by 800 window becomes the point 200, 200.
      const Vec2 at{event.tfinger.x * logicalSize.x, event.tfinger.y * logicalSize.y};
      if (event.type == SDL_FINGERDOWN) {
        if (finger_) break;  // a second finger does not move the pointer
        finger_ = event.tfinger.fingerId;
        pointer_.Down(at, true);
      } else if (finger_ && *finger_ == event.tfinger.fingerId) {
        if (event.type == SDL_FINGERUP) {
          // Only a new finger-down can claim the pointer next; a second finger already resting on
          // the screen is still ignored.
          finger_.reset();
          pointer_.Up(at, true);
        } else {
          pointer_.Move(at, true);
        }
      }
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          pointer_.Leave();
          break;
        default:
          break;
      }
      UpdatePause();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      background_ = true;
      UpdatePause();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      UpdatePause();
      break;
    default:
      break;
  }
}

void SdlInput::UpdatePause() {
  const bool paused = !focused_ || minimized_ || background_;
  // Several causes can overlap. Losing focus and then being minimised gives one pause event;
  // restoring alone changes nothing, and the resume comes only when focus is back as well.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    pointer_.Cancel();  // no drag survives a lost window
    // Later motion or lifting of this finger no longer matches and is ignored, so a touch held
    // through the pause cannot move the pointer.
    finger_.reset();
  }
  pauseEvents_.push_back(paused);
  if (onPause) onPause(paused);
}

void SdlInput::Fill(FrameInfo& info) {
  info.pointer = pointer_.TakeFrame();
  info.keysPressed = std::move(keys_);
  // A moved-from vector has unspecified contents, so it is cleared explicitly before the next
  // frame collects into it.
  keys_.clear();
  info.pauseEvents = std::move(pauseEvents_);
  pauseEvents_.clear();
  info.quitRequested = quit_;
  quit_ = false;
}

}  // namespace chipfall::sdl

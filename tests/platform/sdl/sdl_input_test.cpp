// SDL events become per-frame pointer, key, pause and quit state.
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace chipfall::sdl {
namespace {

// Feeds hand-made SDL events to SdlInput and checks the FrameInfo that comes out, without a
// window. The helpers build single events; Frame hands a batch to Handle and then calls Fill once,
// which stands for one turn of the game loop. Held state lives in the fixture's input and carries
// over from one Frame to the next, while began, ended, key, wheel and quit marks last for one
// frame.
constexpr Vec2 kSize{540, 960};

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // Motion and button data are different members of the SDL_Event union, so the type decides which
  // one is filled.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class InputTest : public ::testing::Test {
 protected:
  // An empty list is still a frame: it shows what is left once the one-frame marks have been
  // reported.
  FrameInfo Frame(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) input_.Handle(e, kSize);
    FrameInfo info;
    input_.Fill(info);
    return info;
  }
  SdlInput input_;
};

TEST_F(InputTest, MousePressHoldRelease) {
  FrameInfo f = Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
  EXPECT_TRUE(f.pointer.isBegan);
  EXPECT_TRUE(f.pointer.isPress);
  EXPECT_EQ(f.pointer.position, (Vec2{10, 20}));
  f = Frame({Mouse(SDL_MOUSEMOTION, 30, 40)});
  EXPECT_FALSE(f.pointer.isBegan);
  EXPECT_TRUE(f.pointer.isPress);
  EXPECT_EQ(f.pointer.position, (Vec2{30, 40}));
  f = Frame({Mouse(SDL_MOUSEBUTTONUP, 31, 41)});
  EXPECT_FALSE(f.pointer.isPress);
  EXPECT_TRUE(f.pointer.isEnded);
  f = Frame({});
  EXPECT_FALSE(f.pointer.isEnded);
}

TEST_F(InputTest, TapInsideOneFrameIsSeenOverTwoFrames) {
  // Press and release arrive together, yet the release is held back a frame so that a game polling
  // once per frame still sees the press.
  FrameInfo f = Frame({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5), Mouse(SDL_MOUSEBUTTONUP, 5, 5)});
  EXPECT_TRUE(f.pointer.isBegan);
  EXPECT_TRUE(f.pointer.isPress);
  EXPECT_FALSE(f.pointer.isEnded);
  f = Frame({});
  EXPECT_FALSE(f.pointer.isBegan);
  EXPECT_FALSE(f.pointer.isPress);
  EXPECT_TRUE(f.pointer.isEnded);
}

TEST_F(InputTest, TouchUsesFirstFingerInLogicalPixelsAndIgnoresSynthesisedMouse) {
  // Finger 7 comes first and owns the pointer: 0.5 * 540 = 270 and 0.25 * 960 = 240. The mouse
  // event marked SDL_TOUCH_MOUSEID and finger 8 must not move it.
  FrameInfo f = Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                       Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID),
                       Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)});
  EXPECT_TRUE(f.pointer.isBegan);
  EXPECT_TRUE(f.pointer.isTouch);
  EXPECT_EQ(f.pointer.position, (Vec2{270, 240}));
  // Lifting finger 8 must not end the press that finger 7 holds.
  f = Frame({Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)});
  EXPECT_TRUE(f.pointer.isPress);
  EXPECT_EQ(f.pointer.position, (Vec2{270, 480}));
  f = Frame({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
  EXPECT_TRUE(f.pointer.isEnded);
}

TEST_F(InputTest, KeysWheelAndQuit) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F1;
  SDL_Event repeat = key;
  repeat.key.repeat = 1;
  SDL_Event other = key;
  other.key.keysym.sym = SDLK_q;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2.0f;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The auto-repeat and the unmapped Q are dropped, leaving a single F1.
  FrameInfo f = Frame({key, repeat, other, wheel, quit});
  EXPECT_EQ(f.keysPressed, std::vector<Key>{Key::F1});
  EXPECT_TRUE(f.WasPressed(Key::F1));
  EXPECT_FALSE(f.WasPressed(Key::Escape));
  EXPECT_FLOAT_EQ(f.pointer.wheel.y, 2.0f);
  EXPECT_TRUE(f.quitRequested);
  f = Frame({});
  EXPECT_TRUE(f.keysPressed.empty());
  EXPECT_FLOAT_EQ(f.pointer.wheel.y, 0.0f);
  EXPECT_FALSE(f.quitRequested);
}

TEST_F(InputTest, FocusAndMinimiseRaiseOnePauseEachWay) {
  std::vector<bool> calls;
  input_.onPause = [&](bool paused) { calls.push_back(paused); };
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5)});
  // Two reasons to pause arrive together but raise one event. Both must clear before the resume,
  // so restoring the window is not enough while focus is missing.
  FrameInfo f = Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_EQ(f.pauseEvents, std::vector<bool>{true});
  EXPECT_FALSE(f.pointer.isPress);  // the held button was let go
  EXPECT_TRUE(f.pointer.isEnded);
  f = Frame({Window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_TRUE(f.pauseEvents.empty());  // still without focus
  f = Frame({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(f.pauseEvents, std::vector<bool>{false});
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(input_.paused());
}

}  // namespace
}  // namespace chipfall::sdl

// The frame loop on SDL's dummy video driver: sizes, frame times, quit and pushed input.
#include "platform/sdl/sdl_window.h"

#include <gtest/gtest.h>

namespace chipfall::sdl {
namespace {

// Runs the window loop without a display, using a callback that records each FrameInfo, draws a
// little and pushes SDL events of its own. The recorded copies are checked after Run has returned.
TEST(SdlWindow, RunsFramesOnTheDummyDriverUntilTheFrameSaysStop) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SdlWindow window;
  if (!window.Open()) GTEST_SKIP() << window.error();
  EXPECT_EQ(window.logicalSize(), (Vec2{540, 960}));
  EXPECT_FLOAT_EQ(window.canvas().Width(), 540.0f);
  std::vector<FrameInfo> frames;
  window.Run([&](FrameInfo& frame) {
    frames.push_back(frame);
    window.canvas().Clear({0, 0, 0, 1});
    window.canvas().FillCircle({270, 480}, 50, {1, 0, 0, 1});
    // Events pushed in frame 1 are delivered in frame 2, which gets both the press and the quit.
    // The callback then returns false, so exactly three frames run: 0, 1 and 2.
    if (frame.frameIndex == 1) {
      SDL_Event down{};
      down.type = SDL_MOUSEBUTTONDOWN;
      down.button.button = SDL_BUTTON_LEFT;
      down.button.x = 12;
      down.button.y = 34;
      SDL_PushEvent(&down);
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return !frame.quitRequested;
  });
  ASSERT_EQ(frames.size(), 3u);
  for (const FrameInfo& f : frames) {
    EXPECT_GE(f.dt, 0.0f);
    EXPECT_LE(f.dt, SdlWindow::kMaxFrameSeconds);
    EXPECT_EQ(f.logicalSize, (Vec2{540, 960}));
  }
  EXPECT_TRUE(frames[2].quitRequested);
  EXPECT_TRUE(frames[2].pointer.isBegan);
  EXPECT_EQ(frames[2].pointer.position, (Vec2{12, 34}));
}

}  // namespace
}  // namespace chipfall::sdl

// A small manual demo of the SDL layer.
#include "platform/sdl/sdl_demo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"

namespace chipfall::sdl {

// Draws a test picture that uses many of the canvas calls, and runs it in a real window with
// sound. DrawDemoScene keeps no state of its own: the picture follows from the canvas size, the
// time and the pointer passed in. RunSdlDemo opens the window, sets up audio and hands a lambda to
// the window's loop; on each call that lambda adds up time, reacts to input, then clears and
// redraws the whole frame.
void DrawDemoScene(Canvas& c, float seconds, const PointerState& pointer) {
  const float w = c.Width();
  const float h = c.Height();
  const CanvasColor top{0.16f, 0.10f, 0.32f, 1};
  const CanvasColor bottom{0.05f, 0.20f, 0.35f, 1};
  const CanvasVertex sky[] = {{{0, 0}, top}, {{w, 0}, top},    {{0, h}, bottom},
                              {{w, 0}, top}, {{w, h}, bottom}, {{0, h}, bottom}};
  c.FillTriangles(sky);
  c.Text("Chipfall", {w / 2, h * 0.08f}, h * 0.05f, {1, 1, 1, 1}, TextAlignH::Center,
         TextAlignV::Middle, true);

  // A 6x6 board in board units of 1, centred.
  const float cell = std::min(w, h * 0.6f) / 7.0f;
  // Dividing by 7 for 6 cells leaves half a cell free on both sides when the width is the limit.
  // On a 700 by 2000 canvas the cell is min(700, 1200) / 7 = 100 and the board starts at x 50, y
  // 400.
  const Vec2 origin{(w - cell * 6) / 2, h * 0.2f};
  c.PushTransform(origin, cell);
  c.FillRoundedRect({-0.15f, -0.15f, 6.3f, 6.3f}, 0.3f, {0, 0, 0, 0.35f});
  const CanvasColor colours[] = {{0.92f, 0.26f, 0.26f, 1}, {0.30f, 0.80f, 0.35f, 1},
                                 {0.27f, 0.52f, 0.95f, 1}, {0.98f, 0.82f, 0.25f, 1},
                                 {0.70f, 0.38f, 0.90f, 1}, {0.98f, 0.58f, 0.20f, 1}};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Mixes the kinds without randomness, so the board is the same in every frame. The result is
      // 0 to 5 and also indexes colours: at x 1, y 1 it is 11 % 6 = 5, a hexagon.
      const int kind = (x * 7 + y * 3 + x * y) % 6;
      const Vec2 centre{x + 0.5f, y + 0.5f + 0.04f * std::sin(seconds * 3 + x + y)};
      const CanvasColor col = colours[kind];
      switch (kind) {
        case 0:
          c.FillCircle(centre, 0.38f, col);
          break;
        case 1: {
          const Vec2 diamond[] = {{centre.x, centre.y - 0.42f},
                                  {centre.x + 0.36f, centre.y},
                                  {centre.x, centre.y + 0.42f},
                                  {centre.x - 0.36f, centre.y}};
          c.FillPolygon(diamond, col);
          break;
        }
        case 2:
          c.FillRoundedRect({centre.x - 0.36f, centre.y - 0.36f, 0.72f, 0.72f}, 0.12f, col);
          break;
        case 3: {
          const Vec2 tri[] = {{centre.x, centre.y - 0.4f},
                              {centre.x + 0.4f, centre.y + 0.32f},
                              {centre.x - 0.4f, centre.y + 0.32f}};
          c.FillPolygon(tri, col);
          break;
        }
        case 4:
          c.StrokeCircle(centre, 0.38f, 0.14f, col);
          break;
        default: {
          Vec2 hex[6];
          for (int i = 0; i < 6; ++i) {
            const float a = 3.14159265f / 3 * i;
            hex[i] = {centre.x + 0.4f * std::cos(a), centre.y + 0.4f * std::sin(a)};
          }
          c.FillPolygon(hex, col);
        }
      }
    }
  }
  c.DrawLine({0, 6.4f}, {6, 6.4f}, 0.06f, {1, 1, 1, 0.6f});
  c.PopTransform();

  // The clip covers the left half while the text is centred on the clip's right edge, so whatever
  // lies right of the middle is cut off.
  c.PushClip({0, h * 0.85f, w * 0.5f, h * 0.1f});
  c.Text("Moves 17   Score 12 340", {w * 0.5f, h * 0.9f}, h * 0.03f, {1, 0.9f, 0.6f, 1},
         TextAlignH::Center, TextAlignV::Middle);
  c.PopClip();
  if (pointer.isInside) {
    c.StrokeCircle(pointer.position, pointer.isPress ? 22 : 16, 3, {1, 1, 1, 0.8f});
  }
}

int RunSdlDemo() {
  SdlWindow window;
  if (!window.Open()) {
    std::fprintf(stderr, "chipfall: %s\n", window.error().c_str());
    return 1;
  }
  SdlAudio audio(std::string(CHIPFALL_SOURCE_CONTENT) + "/sounds.xml");
  audio.PlayMusic("Map");
  // The callback holds audio by reference. It is called from event handling inside Run, and audio
  // outlives that call.
  window.SetPauseCallback([&](bool paused) { audio.SetMuted(paused, paused); });
  float seconds = 0.0f;
  const char* effects[] = {"SwapBegin", "Destroying", "Explosion", "Star", "Coin", "YouWin"};
  int next = 0;
  window.Run([&](FrameInfo& frame) {
    seconds += frame.dt;
    // Returning false ends Run before this frame is drawn or presented.
    if (frame.quitRequested || frame.WasPressed(Key::Escape)) return false;
    if (frame.pointer.isBegan) audio.PlayEffect(effects[next++ % 6]);
    if (frame.WasPressed(Key::F1)) {
      audio.PlayMusic(audio.CurrentMusic() == "Swap" ? "Chain" : "Swap");
    }
    window.canvas().Clear({0, 0, 0, 1});
    DrawDemoScene(window.canvas(), seconds, frame.pointer);
    return true;
  });
  return 0;
}

}  // namespace chipfall::sdl

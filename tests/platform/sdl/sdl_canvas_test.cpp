// Canvas layers on the software renderer: a kept picture looks like drawing straight, keeps the
// caller's clip and transform, and knows when it is ready.
#include "platform/sdl/sdl_canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_offscreen.h"

namespace chipfall::sdl {
namespace {

constexpr CanvasColor kSky{0.2f, 0.15f, 0.45f, 1};
constexpr Rgba8 kSkyPx{51, 38, 115, 255};

/// Translucent overlapping shapes: where a wrongly kept alpha would show.
void DrawScene(Canvas& c) {
  c.FillRoundedRect({4, 4, 40, 30}, 8, CanvasColor{0, 0, 0, 0.25f});
  c.FillRoundedRect({8, 6, 36, 28}, 6, CanvasColor{0.4f, 0.5f, 0.8f, 0.85f});
  c.FillCircle({30, 30}, 12, CanvasColor{1, 0.8f, 0.2f, 0.6f});
  c.DrawLine({2, 44}, {46, 40}, 3, CanvasColor{1, 1, 1, 0.5f});
}

int MaxDifference(OffscreenCanvas& a, OffscreenCanvas& b) {
  auto pa = a.ReadRgba(), pb = b.ReadRgba();
  int worst = 0;
  for (size_t i = 0; i < pa.size(); ++i) worst = std::max(worst, std::abs(pa[i] - pb[i]));
  return worst;
}

TEST(SdlCanvasLayerTest, LayerShowsWhatDrawingStraightShows) {
  for (float scale : {1.0f, 2.0f}) {
    OffscreenCanvas straight(64, 64, scale), kept(64, 64, scale);
    ASSERT_TRUE(straight.ok() && kept.ok());
    straight.canvas().Clear(kSky);
    DrawScene(straight.canvas());

    SdlCanvas& c = kept.canvas();
    c.Clear(kSky);
    int id = c.CreateLayer({48, 48});
    ASSERT_GT(id, 0);
    c.BeginLayer(id);
    DrawScene(c);
    c.EndLayer();
    c.DrawLayer(id, {0, 0, 48, 48});
    EXPECT_LE(MaxDifference(straight, kept), 3) << "pixel scale " << scale;
    // Outside the layer nothing was touched.
    EXPECT_EQ(kept.PixelAt(static_cast<int>(60 * scale), static_cast<int>(60 * scale)), kSkyPx);
  }
}

TEST(SdlCanvasLayerTest, OpaqueLayerReplacesAndFadedLayerBlends) {
  OffscreenCanvas off(32, 32);
  ASSERT_TRUE(off.ok());
  SdlCanvas& c = off.canvas();
  int id = c.CreateLayer({8, 8});
  c.BeginLayer(id);
  c.Clear({1, 0, 0, 1});
  c.EndLayer();
  c.Clear({0, 0, 1, 1});
  c.DrawLayer(id, {0, 0, 8, 8});
  EXPECT_EQ(off.PixelAt(4, 4), (Rgba8{255, 0, 0, 255}));
  c.DrawLayer(id, {16, 16, 8, 8}, 0.5f);
  Rgba8 half = off.PixelAt(20, 20);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_NEAR(half.b, 127, 2);
  // Stretched onto a bigger rectangle.
  c.DrawLayer(id, {8, 16, 4, 16});
  EXPECT_EQ(off.PixelAt(9, 30), (Rgba8{255, 0, 0, 255}));
}

TEST(SdlCanvasLayerTest, DrawingIntoALayerKeepsTheCallersClipAndTransform) {
  OffscreenCanvas off(64, 64);
  ASSERT_TRUE(off.ok());
  SdlCanvas& c = off.canvas();
  c.Clear({0, 0, 0, 1});
  c.PushClip({0, 0, 32, 64});
  c.PushTransform({10, 10}, 2);
  int id = c.CreateLayer({16, 16});
  c.BeginLayer(id);
  // Inside the layer: its own origin, no clip, no transform.
  c.FillRect({0, 0, 16, 16}, {0, 1, 0, 1});
  c.EndLayer();
  c.FillRect({0, 0, 4, 4}, {1, 0, 0, 1});  // lands at 10..18 after the transform
  c.DrawLayer(id, {6, 0, 16, 16});         // 22..54, clipped at 32
  c.PopTransform();
  c.PopClip();
  EXPECT_EQ(off.PixelAt(12, 12), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(off.PixelAt(28, 20), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(off.PixelAt(40, 20), (Rgba8{0, 0, 0, 255}));
  // Nothing of the layer's drawing went onto the surface itself.
  EXPECT_EQ(off.PixelAt(2, 2), (Rgba8{0, 0, 0, 255}));
}

TEST(SdlCanvasLayerTest, ReadinessFollowsDrawingInvalidationAndOwnership) {
  OffscreenCanvas a(32, 32), b(32, 32);
  ASSERT_TRUE(a.ok() && b.ok());
  SdlCanvas& c = a.canvas();
  EXPECT_EQ(c.CreateLayer({0, 10}), 0);
  int id = c.CreateLayer({10, 10});
  EXPECT_FALSE(c.LayerReady(id));
  c.DrawLayer(id, {0, 0, 10, 10});  // not drawn yet: shows nothing, does not fail
  c.BeginLayer(id);
  c.EndLayer();
  EXPECT_TRUE(c.LayerReady(id));
  // Ids are not shared between canvases.
  EXPECT_FALSE(b.canvas().LayerReady(id));
  EXPECT_NE(b.canvas().CreateLayer({10, 10}), id);
  c.InvalidateLayer(id);
  EXPECT_FALSE(c.LayerReady(id));
  c.BeginLayer(id);
  c.EndLayer();
  // A new pixel density needs the picture drawn again.
  c.SetLogicalSize(32, 32, 2.0f);
  EXPECT_FALSE(c.LayerReady(id));
  c.DestroyLayer(id);
  c.DestroyLayer(id);
  c.DestroyLayer(12345);
  EXPECT_EQ(c.layerCount(), 0u);
}

TEST(SdlCanvasLayerTest, LayerLeftOpenIsClosedByTheNextFrame) {
  OffscreenCanvas off(16, 16);
  ASSERT_TRUE(off.ok());
  SdlCanvas& c = off.canvas();
  int id = c.CreateLayer({8, 8});
  c.BeginLayer(id);
  c.BeginFrame();
  c.Clear({0, 1, 0, 1});
  EXPECT_EQ(off.PixelAt(12, 12), (Rgba8{0, 255, 0, 255}));
  c.EndLayer();  // nothing open any more: only a warning
}

}  // namespace
}  // namespace chipfall::sdl

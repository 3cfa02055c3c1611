// Kept pictures are drawn again only when what they show changes, and every frame on canvases
// that keep none.
#include "app/view/layer_cache.h"

#include <gtest/gtest.h>

#include "platform/sdl/sdl_offscreen.h"

namespace chipfall {
namespace {

TEST(LayerCacheTest, RedrawsOnlyWhenSignatureAreaOrCanvasChange) {
  sdl::OffscreenCanvas off(64, 64), other(64, 64);
  ASSERT_TRUE(off.ok() && other.ok());
  LayerCache cache;
  int runs = 0;
  RectF at{8, 8, 30, 30};
  // Drawn relative to the area, as a movable picture must be.
  auto draw = [&](Canvas& c) {
    ++runs;
    c.FillRect({at.x + 2, at.y + 2, 20, 20}, {1, 0, 0, 1});
  };
  cache.Show(off.canvas(), {8, 8, 30, 30}, {1}, draw);
  cache.Show(off.canvas(), {8, 8, 30, 30}, {1}, draw);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(off.PixelAt(15, 15), (sdl::Rgba8{255, 0, 0, 255}));
  cache.Show(off.canvas(), {8, 8, 30, 30}, {2}, draw);
  EXPECT_EQ(runs, 2);
  at = {9, 8, 30, 30};
  cache.Show(off.canvas(), at, {2}, draw);
  EXPECT_EQ(runs, 3);
  // A movable picture follows its area without being drawn again.
  at = {30, 30, 30, 30};
  cache.Show(off.canvas(), at, {2}, draw, true);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(off.PixelAt(32, 32), (sdl::Rgba8{255, 0, 0, 255}));
  cache.Show(other.canvas(), at, {2}, draw, true);
  EXPECT_EQ(runs, 4);
  EXPECT_EQ(other.PixelAt(32, 32), (sdl::Rgba8{255, 0, 0, 255}));
  cache.Invalidate();
  cache.Show(other.canvas(), at, {2}, draw, true);
  EXPECT_EQ(runs, 5);
}

TEST(LayerCacheTest, CanvasWithoutKeptPicturesDrawsEveryFrameBalanced) {
  NullCanvas canvas;
  LayerCache cache;
  int runs = 0;
  for (int frame = 0; frame < 3; ++frame)
    cache.Show(canvas, {0, 0, 10, 10}, {1}, [&](Canvas& c) {
      ++runs;
      c.PushClip({0, 0, 5, 5});
      c.PopClip();
    });
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(canvas.clipDepth(), 0);
  EXPECT_EQ(canvas.transformDepth(), 0);
  EXPECT_EQ(canvas.layerDepth(), 0);
}

}  // namespace
}  // namespace chipfall

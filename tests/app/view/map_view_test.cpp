// The map view: taps select levels, drags scroll without selecting, and it draws a full map.
#include "app/view/map_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "meta/map_fixture.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_offscreen.h"

namespace chipfall {
namespace {

constexpr RectF kArea{0, 0, 540, 960};

class MapViewTest : public test::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    auto old = Resources::Root();
    Resources::SetRoot(std::filesystem::path(CHIPFALL_TEST_DIR) / ".." / "content");
    auto errors = map.LoadScene();
    Resources::SetRoot(old);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  /// One frame of pointer input.
  bool Pointer(Vec2 at, bool began, bool held, bool ended) {
    PointerState p;
    p.position = at;
    p.isBegan = began;
    p.isPress = held;
    p.isEnded = ended;
    p.isInside = true;
    return view->OnPointer(p, 1.0f / 60);
  }
  Vec2 ButtonOnScreen(int level) {
    float2 world;
    EXPECT_NE(view->displayer().FindButton(level, &world), nullptr) << level;
    return view->ToScreen(world);
  }
  void Open() {
    view = std::make_unique<MapView>(map);
    NullCanvas canvas(kArea.w, kArea.h);
    view->Draw(canvas, kArea);
    EXPECT_EQ(canvas.clipDepth(), 0);
    EXPECT_EQ(canvas.transformDepth(), 0);
  }
  std::unique_ptr<MapView> view;
};

TEST_F(MapViewTest, TapOnAnOpenLevelSelectsIt) {
  WinUpTo(13);
  Open();
  Vec2 at = ButtonOnScreen(12);
  EXPECT_FALSE(Pointer(at, true, true, false));
  EXPECT_FALSE(Pointer({at.x + 3, at.y + 2}, false, true, false));  // a little jitter is a tap
  EXPECT_FALSE(Pointer({at.x + 3, at.y + 2}, false, false, true));
  EXPECT_EQ(view->TakePressedLevel(), 12);
  EXPECT_EQ(view->TakePressedLevel(), 0);
  ASSERT_NE(LevelDesign::selected, nullptr);
  EXPECT_EQ(LevelDesign::selected->number, 12);
}

TEST_F(MapViewTest, TapOnALockedLevelOrBesideTheButtonsDoesNothing) {
  WinUpTo(13);
  Open();
  for (Vec2 at : {ButtonOnScreen(15), Vec2{2, 480}}) {
    Pointer(at, true, true, false);
    Pointer(at, false, false, true);
    EXPECT_EQ(view->TakePressedLevel(), 0);
  }
  EXPECT_EQ(LevelDesign::selected, nullptr);
}

TEST_F(MapViewTest, DragScrollsWithoutSelectingAndThenCoasts) {
  WinUpTo(13);
  Open();
  LevelMapDisplayer& d = view->displayer();
  Vec2 at = ButtonOnScreen(14);
  float start = d.contentPosition.y;
  EXPECT_FALSE(Pointer(at, true, true, false));
  bool wanted = false;
  for (int i = 1; i <= 8; ++i) wanted |= Pointer({at.x, at.y + 8.0f * i}, false, true, false);
  EXPECT_TRUE(wanted);
  EXPECT_TRUE(d.drag);
  EXPECT_NEAR(d.contentPosition.y - start, -64.0f / d.camera.pixelsPerUnit(), 1e-3);
  EXPECT_FALSE(Pointer({at.x, at.y + 64}, false, false, true));
  EXPECT_EQ(view->TakePressedLevel(), 0);
  EXPECT_EQ(LevelDesign::selected, nullptr);
  EXPECT_LT(d.inertion.y, 0.0f);  // the map keeps going the way it was dragged
  float released = d.contentPosition.y;
  Pointer({at.x, at.y + 64}, false, false, false);
  EXPECT_LT(d.contentPosition.y, released);
  // Pressing a moving map only catches it: no level is chosen.
  Vec2 button = ButtonOnScreen(14);
  Pointer(button, true, true, false);
  EXPECT_EQ(d.inertion.y, 0.0f);
  Pointer(button, false, false, true);
  EXPECT_EQ(view->TakePressedLevel(), 0);
}

TEST_F(MapViewTest, RendersAFullMap) {
  WinUpTo(13);
  scores[3] = 301;
  view = std::make_unique<MapView>(map);
  sdl::OffscreenCanvas off(540, 960);
  ASSERT_TRUE(off.ok()) << off.error();
  off.canvas().Clear({0, 0, 0, 1});
  view->Draw(off.canvas(), kArea);
  // Every pixel is covered and the picture is far from flat.
  std::set<uint32_t> colours;
  int black = 0;
  for (int y = 0; y < 960; y += 4) {
    for (int x = 0; x < 540; x += 4) {
      sdl::Rgba8 p = off.PixelAt(x, y);
      black += p.r == 0 && p.g == 0 && p.b == 0;
      colours.insert(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
    }
  }
  EXPECT_EQ(black, 0);
  EXPECT_GT(colours.size(), 200u);
  // The current level's button is drawn in its own colour at the middle of the screen.
  Vec2 c = ButtonOnScreen(14);
  sdl::Rgba8 centre = off.PixelAt(static_cast<int>(c.x), static_cast<int>(c.y + 20));
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 120);
  if (const char* png = std::getenv("CHIPFALL_MAP_PNG")) {
    std::string error;
    EXPECT_TRUE(off.SavePng(png, &error)) << error;
  }
}

TEST_F(MapViewTest, TheFirstLevelAndItsStarsStandClearOfTheBottomEdge) {
  // Level 1 won with three stars; the map opens at its lowest end. Its stars must show whole,
  // above the soft shade along the bottom edge, on any window.
  WinUpTo(1, 1000);
  for (RectF area : {RectF{0, 88, 540, 872}, RectF{0, 60, 360, 580}, RectF{0, 170, 1080, 1750}}) {
    view = std::make_unique<MapView>(map);
    sdl::OffscreenCanvas off(static_cast<int>(area.w), static_cast<int>(area.y + area.h));
    ASSERT_TRUE(off.ok()) << off.error();
    view->Draw(off.canvas(), area);
    // A drag upwards cannot pull the map's end further up.
    Pointer({area.w / 2, area.y + area.h / 2}, true, true, false);
    Pointer({area.w / 2, area.y + area.h / 4}, false, true, false);
    Pointer({area.w / 2, area.y + area.h / 4}, false, false, true);
    for (int i = 0; i < 120; ++i) Pointer({0, 0}, false, false, false);
    view->Draw(off.canvas(), area);
    RectF level1 = view->ButtonExtent(1);
    ASSERT_GT(level1.h, 0);
    float shade = std::min(area.h * 0.08f, 70.0f);
    EXPECT_LE(level1.y + level1.h, area.y + area.h - shade) << area.w << "x" << area.h;
    EXPECT_GE(level1.x, area.x);
    EXPECT_LE(level1.x + level1.w, area.x + area.w);
    if (const char* png = std::getenv("CHIPFALL_MAP_END_PNG"); png && area.w == 540) {
      std::string error;
      EXPECT_TRUE(off.SavePng(png, &error)) << error;
    }
  }
}

}  // namespace
}  // namespace chipfall

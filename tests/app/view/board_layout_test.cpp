// Board fit, screen/board mapping and the level screen layout.
#include "app/view/board_layout.h"

#include <gtest/gtest.h>

#include "app/view/screen_layout.h"

namespace chipfall {
namespace {

struct FitCase {
  const char* name;
  RectF available;
  area active;
  float maxCell;
};

class BoardFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(BoardFitTest, FitsCentredInsideAndMapsBothWays) {
  const FitCase& c = GetParam();
  // Distance between neighbouring slots in board units: slot i has its centre at (i + 0.5) × off.
  const float off = 0.7f;
  BoardLayout l = FitBoard(c.available, AreaBounds(c.active, off), off, c.maxCell);
  EXPECT_LE(l.cell, c.maxCell + 1e-3f);
  // The four edge checks allow 1e-3 of a pixel for float rounding, since a frame that fills its
  // area touches the edges.
  EXPECT_GE(l.frame.x, c.available.x - 1e-3f);
  EXPECT_GE(l.frame.y, c.available.y - 1e-3f);
  EXPECT_LE(l.frame.x + l.frame.w, c.available.x + c.available.w + 1e-3f);
  EXPECT_LE(l.frame.y + l.frame.h, c.available.y + c.available.h + 1e-3f);
  EXPECT_NEAR(l.frame.Center().x, c.available.Center().x, 1e-2f);
  EXPECT_NEAR(l.frame.Center().y, c.available.Center().y, 1e-2f);
  // One of the two sides touches the area unless the cell size limit holds it back.
  bool filled =
      std::abs(l.frame.w - c.available.w) < 0.5f || std::abs(l.frame.h - c.available.h) < 0.5f;
  // The capped case needs the second half: four cells of 84 make a frame of 336 pixels, far from
  // both 1080 and 1920.
  EXPECT_TRUE(filled || std::abs(l.cell - c.maxCell) < 1e-3f);

  // The lower-left slot's centre lands in the frame's lower-left cell, the upper-right in the
  // upper-right; each screen point maps back to the same board point.
  float2 lowLeft{(c.active.left() + 0.5f) * off, (c.active.down() + 0.5f) * off};
  Vec2 s = l.ToScreen(lowLeft);
  EXPECT_NEAR(s.x, l.frame.x + l.cell / 2, 1e-2f);
  // Board y grows upwards and screen y downwards, so the lowest row is measured from the frame's
  // bottom edge, y + h.
  EXPECT_NEAR(s.y, l.frame.y + l.frame.h - l.cell / 2, 1e-2f);
  float2 upRight{(c.active.right() + 0.5f) * off, (c.active.up() + 0.5f) * off};
  Vec2 t = l.ToScreen(upRight);
  EXPECT_NEAR(t.x, l.frame.x + l.frame.w - l.cell / 2, 1e-2f);
  EXPECT_NEAR(t.y, l.frame.y + l.cell / 2, 1e-2f);
  // The last point lies outside the frame in every case: the mapping must not clamp to the board,
  // or such a point would come back changed.
  for (Vec2 p : {Vec2{0, 0}, Vec2{123.5f, 456.25f}, l.frame.Center(), Vec2{-40, 2000}}) {
    Vec2 back = l.ToScreen(l.ToBoard(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardFitTest,
    ::testing::Values(
        FitCase{"square_in_portrait", {12, 200, 516, 660}, area(int2(0, 0), int2(9, 9)), 84},
        FitCase{"wide_board", {0, 0, 540, 960}, area(int2(0, 0), int2(12, 5)), 84},
        FitCase{"tall_board", {0, 0, 540, 400}, area(int2(0, 0), int2(5, 12)), 84},
        FitCase{"small_board_capped", {0, 0, 1080, 1920}, area(int2(0, 0), int2(4, 4)), 84},
        FitCase{"window_of_deep_level", {10, 10, 500, 700}, area(int2(0, 7), int2(8, 8)), 84}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardLayoutTest, BoardYGoesUpOnScreen) {
  BoardLayout l = FitBoard({0, 0, 540, 960}, AreaBounds(area(int2(0, 0), int2(6, 6)), 0.7f), 0.7f);
  EXPECT_LT(l.ToScreen({0, 1}).y, l.ToScreen({0, 0}).y);
  EXPECT_GT(l.ToScreen({1, 0}).x, l.ToScreen({0, 0}).x);
}

TEST(BoardLayoutTest, CameraAboveTheBoardMovesItDown) {
  BoardBounds b = AreaBounds(area(int2(0, 0), int2(6, 6)), 0.7f);
  BoardLayout rest = FitBoard({0, 0, 540, 960}, b, 0.7f);
  // The cell limit is spelled out only to reach the fifth argument, the camera's height in board
  // units.
  BoardLayout hidden = FitBoard({0, 0, 540, 960}, b, 0.7f, 84, 20);
  // Scale is pixels per board unit. With 84 pixel cells it is 84 / 0.7 = 120, so 20 units push the
  // frame down 2400 pixels, well past the 960 of the window.
  EXPECT_NEAR(hidden.frame.y - rest.frame.y, 20 * rest.scale, 1e-2f);
}

TEST(ScreenLayoutTest, PartsDoNotOverlapAndStayOnScreen) {
  for (Vec2 size : {Vec2{540, 960}, Vec2{360, 640}, Vec2{1080, 1920}, Vec2{600, 800}}) {
    ScreenLayout l = LayoutScreen(size);
    RectF screen{0, 0, size.x, size.y};
    for (RectF r : {l.movesBox, l.goalsBox, l.pauseButton, l.scoreBar, l.boardArea, l.bottomBar}) {
      // Contains covers the top left corner and the next two checks the far edges; together they
      // keep the whole rectangle on screen.
      EXPECT_TRUE(screen.Contains({r.x, r.y}));
      EXPECT_LE(r.x + r.w, size.x + 0.01f);
      EXPECT_LE(r.y + r.h, size.y + 0.01f);
    }
    // Each pair is compared along one axis, which is enough to rule out overlap: the top boxes run
    // left to right, the parts below them top to bottom.
    EXPECT_LE(l.movesBox.x + l.movesBox.w, l.goalsBox.x);
    EXPECT_LE(l.goalsBox.x + l.goalsBox.w, l.pauseButton.x);
    EXPECT_LE(l.scoreBar.y + l.scoreBar.h, l.boardArea.y);
    EXPECT_LE(l.boardArea.y + l.boardArea.h, l.bottomBar.y);
    // The map lies under the bar of lives and coins: the bar covers no level button or sign.
    EXPECT_GE(l.mapArea.y, l.inventoryBar.y + l.inventoryBar.h) << size.x << "x" << size.y;
    EXPECT_NEAR(l.mapArea.y + l.mapArea.h, size.y, 0.01f);
    EXPECT_EQ(l.mapArea.w, size.x);
  }
}

TEST(ScreenLayoutTest, PanelsGrowFromSmallToFullSize) {
  EXPECT_FLOAT_EQ(PanelScale(0), 0.8f);
  EXPECT_FLOAT_EQ(PanelScale(1), 1.0f);
  // Progress past the end holds full size, so a value above 1 does not enlarge the panel further.
  EXPECT_FLOAT_EQ(PanelScale(2), 1.0f);
  EXPECT_LT(PanelScale(0.3f), PanelScale(0.6f));
}

}  // namespace
}  // namespace chipfall

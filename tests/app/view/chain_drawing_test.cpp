// The chain drawn in the window: the line runs through the chain and on to the finger in the
// chain's colour, shortens as the chain is stepped back, and the screen takes the chain's tint.
#include "app/view/chain_drawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "app/view/chip_shape.h"
#include "app/view/game_view.h"
#include "board/control_assistant.h"
#include "board/field_assistant.h"
#include "common/game_fixture.h"
#include "framework/cached_cast.h"
#include "platform/sdl/sdl_offscreen.h"
#include "presentation/colored_background.h"
#include "presentation/ui_assistant.h"
#include "rules/chain_rule.h"

namespace chipfall::test {
namespace {

/// Keeps the triangles drawn in each colour.
class TriangleRecorder : public NullCanvas {
 public:
  void FillTriangles(std::span<const CanvasVertex> v) override {
    for (const CanvasVertex& c : v) vertices.push_back(c);
  }
  size_t Of(CanvasColor k) const {
    size_t n = 0;
    for (auto& v : vertices)
      if (std::abs(v.color.r - k.r) < 1e-3f && std::abs(v.color.g - k.g) < 1e-3f &&
          std::abs(v.color.b - k.b) < 1e-3f && v.color.a > 0.5f)
        ++n;
    return n;
  }
  std::vector<CanvasVertex> vertices;
};

class ChainDrawingTest : public GameTest {};

TEST_F(ChainDrawingTest, TheLineFollowsTheChainAndTheFinger) {
  LevelText l;
  l.rows = {"gbyg", "bygb", "gyyg", "rrrg"};
  l.rule = "ChainRule";
  l.generators = false;
  l.star3 = 100000;
  AddLevel(l);
  auto& g = MakeGame(3);
  g.Start(*g.FindLevel("1", nullptr));
  ASSERT_TRUE(g.RunUntilWaiting());
  g.Step(60);
  auto* rule = CachedCast<MatchChainRule>(g.rule());
  ASSERT_TRUE(rule);
  GameView view;
  auto draw = [&] {
    TriangleRecorder canvas;
    view.Draw(canvas);
    return canvas;
  };
  const CanvasColor red = ChipFill(Slot::HasSlot({0, 0})->color());
  const size_t before = draw().Of(red);
  auto* control = ControlAssistant::main;
  auto at = [&](int2 p) {
    float3 c = FieldAssistant::SlotCenter(p);
    return float2{c.x, c.y};
  };
  control->SetPointer({true, true, false, at({0, 0})});
  g.Step();
  control->SetPointer({false, true, false, at({1, 0})});
  g.Step();
  control->SetPointer({false, true, false, at({2, 0})});
  g.Step();
  ASSERT_EQ(rule->slot_stack.size(), 3u);
  // Three points and the finger on the last one: a line in the chain's colour.
  const size_t three = draw().Of(red) - before;
  EXPECT_GT(three, 0u);
  // The finger halfway back: the line still ends at it.
  control->SetPointer({false, true, false, (at({2, 0}) + at({1, 0})) * 0.5f});
  g.Step();
  EXPECT_EQ(rule->slot_stack.size(), 3u);
  EXPECT_EQ(rule->line.points().size(), 3u);
  control->SetPointer({false, true, false, at({1, 0})});
  g.Step();
  EXPECT_EQ(rule->line.points().size(), 2u) << "stepping back shortens the line";
  EXPECT_LT(draw().Of(red) - before, three);
  // The screen leans towards the chain's colour as far as the chain is long.
  g.Step(30);
  EXPECT_NEAR(ColoredBackground::main().color().a, 2.0f / rule->maxStackSize, 1e-3f);
  if (const char* out = std::getenv("CHIPFALL_CHAIN_SHOT")) {
    sdl::OffscreenCanvas png(540, 960);
    view.Draw(png.canvas());
    png.SavePng(out);
  }
  control->SetPointer({false, false, false, at({1, 0})});
  g.Step();
  ASSERT_TRUE(g.RunUntilWaiting());
  g.Step(30);
  EXPECT_TRUE(rule->lineSlots().empty());
  EXPECT_EQ(draw().Of(red), before) << "no line once the chain is gone";
  EXPECT_NEAR(ColoredBackground::main().color().a, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace chipfall::test

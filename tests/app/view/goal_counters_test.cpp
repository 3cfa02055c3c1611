// Goal counters: the start page shows what the board will ask for, and the stars goal reads one
// way everywhere with an icon unlike any chip.
#include "app/view/goal_counters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_game.h"
#include "app/shot_command.h"
#include "app/view/chip_shape.h"
#include "app/view/game_view.h"
#include "board/session_info.h"
#include "level/level_design.h"
#include "platform/sdl/sdl_offscreen.h"

namespace chipfall {
namespace {

/// The counters the level's start page shows, and those of the session its Play button starts
/// (still playing in `game`).
void StartPageAndBoard(HeadlessGame& game, const char* level, std::vector<GoalCounter>* planned,
                       std::vector<GoalCounter>* playing) {
  std::string error;
  ASSERT_TRUE(ReachPage(game, "LevelSelectedPopup", level, &error)) << error;
  ASSERT_NE(LevelDesign::selected, nullptr);
  *planned = DesignGoalCounters(*LevelDesign::selected);
  GameView view;
  NullCanvas canvas;
  view.Draw(canvas);
  ASSERT_TRUE(view.Press("play"));
  for (int i = 0; i < 600 && !(SessionInfo::current && SessionInfo::current->isPlaying); ++i)
    game.Step();
  ASSERT_TRUE(SessionInfo::current && SessionInfo::current->isPlaying);
  *playing = SessionGoalCounters();
}

TEST(GoalCountersTest, TheStartPageShowsTheGoalsAsTheBoardWillAskForThem) {
  // Colour goals (2, 5), a piece goal (3), the stars goal (1), a colour goal with a timer (13).
  for (const char* level : {"1", "2", "3", "5", "13"}) {
    HeadlessGame game(HeadlessGame::Options{});
    std::vector<GoalCounter> planned, playing;
    StartPageAndBoard(game, level, &planned, &playing);
    ASSERT_EQ(planned.size(), playing.size()) << "level " << level;
    ASSERT_FALSE(planned.empty()) << "level " << level;
    for (size_t i = 0; i < planned.size(); ++i) {
      EXPECT_EQ(planned[i].icon, playing[i].icon) << "level " << level << " counter " << i;
      EXPECT_EQ(planned[i].color, playing[i].color) << "level " << level << " counter " << i;
      EXPECT_EQ(planned[i].target, playing[i].target) << "level " << level << " counter " << i;
      EXPECT_EQ(planned[i].text, playing[i].text) << "level " << level << " counter " << i;
    }
  }
}

TEST(GoalCountersTest, TheStarsGoalCountsTheStarsStillToReach) {
  HeadlessGame game(HeadlessGame::Options{});
  std::vector<GoalCounter> planned, playing;
  StartPageAndBoard(game, "1", &planned, &playing);
  ASSERT_EQ(planned.size(), 1u);
  EXPECT_EQ(planned[0].icon, GoalCounter::Icon::StarsToReach);
  EXPECT_EQ(planned[0].text, "3");
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].text, "3");
  ASSERT_TRUE(SessionInfo::current);
  SessionInfo::current->score = SessionInfo::current->design().secondStarScore;
  EXPECT_EQ(SessionGoalCounters()[0].text, "1");
}

/// The pixels an icon or chip covers on a dark ground.
std::vector<bool> Mask(void (*draw)(Canvas&, Vec2, float)) {
  const int size = 64;
  sdl::OffscreenCanvas c(size, size);
  EXPECT_TRUE(c.ok());
  c.canvas().Clear({0, 0, 0, 1});
  draw(c.canvas(), {size / 2.0f, size / 2.0f}, size * 0.4f);
  std::vector<bool> mask;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      auto p = c.PixelAt(x, y);
      mask.push_back(p.r + p.g + p.b > 120);
    }
  return mask;
}

TEST(GoalCountersTest, TheStarsToReachIconIsUnlikeEveryChip) {
  static ItemColor color;
  std::vector<bool> icon = Mask([](Canvas& c, Vec2 at, float r) {
    GoalCounter stars;
    stars.icon = GoalCounter::Icon::StarsToReach;
    stars.count = 3;
    DrawGoalIcon(c, stars, at, r);
  });
  for (ItemColor each : ItemColorUtils::physiscalColors) {
    color = each;
    std::vector<bool> chip = Mask([](Canvas& c, Vec2 at, float r) {
      GoalCounter chip;
      chip.icon = GoalCounter::Icon::Chip;
      chip.color = color;
      DrawGoalIcon(c, chip, at, r);
    });
    int differ = 0;
    for (size_t i = 0; i < icon.size(); ++i) differ += icon[i] != chip[i];
    EXPECT_GT(differ, 64 * 64 / 8) << "colour " << static_cast<int>(each);
  }
}

}  // namespace
}  // namespace chipfall

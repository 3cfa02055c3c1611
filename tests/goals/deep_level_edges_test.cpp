// The window of a deep flood level in whole games: the edges jump to it when the level starts
// and glide nine slots a second when it moves, the rule plays the new rows out at once, and a
// game killed in the middle of a glide resumes on the same board.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "board/project.h"
#include "board/session_info.h"
#include "common/resume_check.h"
#include "goals/deep_level_edges.h"
#include "goals/flood_goal.h"
#include "platform/game_time.h"

namespace chipfall::test {
namespace {

/// A deep flood level, 4 wide, 30 rows, a window of 9 over the water line at 6 (rows 2 to
/// 10). A soda chip completes a ready match on row 6: the first resolution raises the water
/// to 7 and the window to 3.
LevelText RisingFloodLevel() {
  static const std::vector<std::string> pattern = {"gbyg", "bygb", "gyrb", "rrbg"};
  LevelText l;
  for (int i = 0; i < 30; ++i) l.rows.push_back(pattern[i % pattern.size()]);
  l.window = 9;
  l.moves = 20;
  l.star3 = 100000;
  l.bottomGenerators = true;
  l.goals = "<goal type=\"FloodGoal\">" + LevelText::Param("count", 6) + "</goal>";
  l.rows[29 - 6][2] = '.';
  l.extra[{2, 6}] = LevelText::Chip(0, "LifeBuoy");
  return l;
}

float SlotOffset() {
  return Project::main->slot_offset;
}

class DeepLevelEdgesTest : public ResumeTest {};

TEST_F(DeepLevelEdgesTest, TheEdgesJumpAtTheStartThenGlideNineSlotsASecond) {
  AddLevel(RisingFloodLevel());
  auto& g = StartLevel();
  ModeRecorder rec;
  rec.Listen();
  DeepLevelEdges* edges = nullptr;
  for (int i = 0; i < 600 && !((edges = DeepLevelEdges::Current()) && edges->top.visible); ++i)
    g.Step();
  ASSERT_NE(edges, nullptr);
  ASSERT_TRUE(edges->top.visible);
  // The level started: the edges jumped to the first window, over the water line at 6.
  EXPECT_EQ(SessionInfo::current->deepIndex, 2);
  EXPECT_FLOAT_EQ(edges->bottom.y, 2 * SlotOffset());
  EXPECT_FLOAT_EQ(edges->top.y, 11 * SlotOffset());
  // Until the water rises, the edges stand on the first window's boundaries.
  for (int i = 0; i < 3000 && SessionInfo::current->deepIndex == 2; ++i) {
    g.Step();
    if (SessionInfo::current->deepIndex != 2) break;
    EXPECT_FLOAT_EQ(edges->bottom.y, 2 * SlotOffset());
    EXPECT_FLOAT_EQ(edges->top.y, 11 * SlotOffset());
  }
  ASSERT_EQ(SessionInfo::current->deepIndex, 3);
  // One row at nine slots per second of unscaled time: a fixed share each frame, then the
  // last bit; both edges together.
  // The frame that moved the window already moved the edges by the first share.
  std::vector<float> bottoms{2 * SlotOffset(), edges->bottom.y};
  for (int i = 0; i < 60 && edges->gliding(); ++i) {
    g.Step();
    bottoms.push_back(edges->bottom.y);
    EXPECT_NEAR(edges->top.y - edges->bottom.y, 9 * SlotOffset(), 1e-4f);
    if (!edges->gliding()) break;
  }
  const float step = 9 * SlotOffset() * GameTime::unscaledDeltaTime();
  const size_t frames = static_cast<size_t>(std::ceil(SlotOffset() / step - 1e-4f));
  ASSERT_EQ(bottoms.size(), frames + 1);
  EXPECT_FLOAT_EQ(bottoms[frames], 3 * SlotOffset());
  for (size_t k = 1; k < frames; ++k) EXPECT_NEAR(bottoms[k] - bottoms[k - 1], step, 1e-4f) << k;
  ASSERT_TRUE(g.RunUntilWaiting());
  // The window moved after the first target check: the rule went back to matching.
  auto checked = std::find(rec.modes.begin(), rec.modes.end(), PlayingMode::TargetChecking);
  ASSERT_NE(checked, rec.modes.end());
  ASSERT_NE(checked + 1, rec.modes.end());
  EXPECT_EQ(*(checked + 1), PlayingMode::Matching);
  EXPECT_EQ(rec.modes.back(), PlayingMode::Wait);
  // A turn whose window stays goes on to the resource check.
  size_t before = rec.modes.size();
  auto turn = Play(g, 1);
  ASSERT_EQ(turn.size(), 1u);
  if (SessionInfo::current->deepIndex == 3) {
    std::vector<PlayingMode> after(rec.modes.begin() + static_cast<long>(before), rec.modes.end());
    auto at = std::find(after.begin(), after.end(), PlayingMode::TargetChecking);
    ASSERT_NE(at, after.end());
    EXPECT_EQ(*(at + 1), PlayingMode::ResourceChecking);
  }
}

TEST_F(DeepLevelEdgesTest, AGameKilledWhileTheWindowGlidesResumesOnTheSameBoard) {
  AddLevel(RisingFloodLevel());
  const uint64_t seed = 11;
  std::vector<Position> uninterrupted;
  std::string firstBoard, firstPieces;
  {
    auto& a = MakeGame(seed);
    a.Start(*a.FindLevel("1", nullptr));
    ASSERT_TRUE(a.RunUntilWaiting());
    firstBoard = a.BoardText();
    firstPieces = PiecesText();
    uninterrupted = Play(a, 4);
    ASSERT_EQ(uninterrupted.size(), 4u);
  }
  auto file = root() / "settings.db";
  {
    auto& b = MakeGame(seed, std::make_unique<SqliteSettingsStore>(file), true);
    b.Start(*b.FindLevel("1", nullptr));
    bool glided = false;
    for (int i = 0; i < 3000 && !glided; ++i) {
      b.Step();
      DeepLevelEdges* e = DeepLevelEdges::Current();
      glided = e && e->gliding();
    }
    ASSERT_TRUE(glided);
  }
  auto& c = MakeGame(seed, std::make_unique<SqliteSettingsStore>(file), true);
  c.world().StartLoading();
  ASSERT_TRUE(c.RunUntilWaiting());
  ASSERT_TRUE(c.playing());
  EXPECT_EQ(SessionInfo::current->deepIndex, 3);
  DeepLevelEdges* edges = DeepLevelEdges::Current();
  ASSERT_NE(edges, nullptr);
  EXPECT_FLOAT_EQ(edges->bottom.y, 3 * SlotOffset()) << "the edges start on the resumed window";
  EXPECT_EQ(c.BoardText(), firstBoard);
  EXPECT_EQ(PiecesText(), firstPieces);
  auto rest = Play(c, 4);
  ASSERT_EQ(rest.size(), 4u);
  for (size_t i = 0; i < rest.size(); ++i) {
    SCOPED_TRACE("move " + std::to_string(i + 1));
    EXPECT_EQ(rest[i].board, uninterrupted[i].board);
    EXPECT_EQ(rest[i].pieces, uninterrupted[i].pieces);
    EXPECT_EQ(rest[i].score, uninterrupted[i].score);
    EXPECT_EQ(rest[i].moves, uninterrupted[i].moves);
  }
}

}  // namespace
}  // namespace chipfall::test

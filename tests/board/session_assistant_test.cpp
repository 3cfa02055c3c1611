// The session manager: restarting a level from the Pause page ends the running session the way
// leaving does before the new one starts.
#include "board/session_assistant.h"

#include <gtest/gtest.h>

#include "board/level_rule.h"
#include "board/session_info.h"
#include "common/game_fixture.h"
#include "framework/live_content.h"
#include "platform/frame_loop.h"
#include "presentation/c_panel.h"
#include "presentation/ui_assistant.h"
#include "profile/current_user.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

class SessionAssistantTest : public GameTest {
 protected:
  void SetUp() override { AddLevel(LevelText::OpenLevel()); }
  static std::string Page() {
    auto* p = UIAssistant::main ? UIAssistant::main->GetCurrentPage() : nullptr;
    return p ? p->name : "";
  }
  static User::LevelStatistic Statistic() { return CurrentUser::main->sessions[1]; }
  static int Lives() { return (*CurrentUser::main)[ItemID::life]; }
};

TEST_F(SessionAssistantTest, RestartFromPauseLeavesTheRunningSessionBeforeTheNewOneStarts) {
  struct Case {
    const char* when;
    bool inPlay;  // false: restarted while the board is still being built
    int livesBurnt;
  } cases[] = {{"in play", true, 1}, {"while building", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    auto& g = MakeGame(7, nullptr, true);
    g.Start(*g.FindLevel("1", nullptr));
    if (c.inPlay) {
      ASSERT_TRUE(g.RunUntilWaiting());
      SessionAssistant::main->OnApplicationPause(true);
      ASSERT_EQ(Page(), "Pause");
    } else {
      g.Step(1);
    }
    // A button press waits for the page's animation, as the player's finger would.
    ASSERT_TRUE(FrameLoop::RunUntil([] { return CPanel::uiAnimation() == 0; }, 600));
    ASSERT_EQ(g.playing(), c.inPlay);
    auto first = SessionInfo::current;
    int lives = Lives();

    SessionAssistant::main->RestartLevel();
    // Counted and charged as leaving, at once: the old board and rule are gone.
    EXPECT_EQ(first->outcome, -2);
    EXPECT_FALSE(first->isPlaying);
    EXPECT_EQ(Statistic().totalCount, 1);
    EXPECT_EQ(Statistic().escapedCount, 1);
    EXPECT_EQ(Lives(), lives - c.livesBurnt);
    EXPECT_FALSE(Settings::main().Has(SessionInfo::sessionSaveKey));
    g.Step(2);
    EXPECT_EQ(ILiveContent::Count<LevelRule>(), 0u);

    // The restart goes through the level's start page; the new session plays alone.
    ASSERT_TRUE(FrameLoop::RunUntil(
        [] { return Page() == "LevelSelectedPopup" && CPanel::uiAnimation() == 0; }, 600));
    SessionAssistant::main->StartLevelButton();
    ASSERT_TRUE(g.RunUntilWaiting());
    EXPECT_NE(SessionInfo::current, first);
    EXPECT_EQ(ILiveContent::Count<LevelRule>(), 1u);
    int moves = g.movesLeft();
    auto found = g.swapRule()->FindMoves();
    ASSERT_FALSE(found.empty());
    auto& m = found.front();
    g.Swap(m.from, m.to.x > m.from.x ? Side::Right : Side::Top);
    EXPECT_EQ(g.movesLeft(), moves - 1) << "one swap costs one move";
    EXPECT_EQ(Statistic().totalCount, 1);  // the new session is not counted yet
  }
}

TEST_F(SessionAssistantTest, StartingASessionWhileAnotherRunsLeavesTheOldOne) {
  auto& g = MakeGame(7, nullptr, true);
  auto design = g.FindLevel("1", nullptr);
  g.Start(*design);
  ASSERT_TRUE(g.RunUntilWaiting());
  auto first = SessionInfo::current;
  int lives = Lives();
  SessionAssistant::main->StartSession(*design);
  EXPECT_EQ(first->outcome, -2);
  EXPECT_EQ(Statistic().escapedCount, 1);
  EXPECT_EQ(Lives(), lives - 1);
  ASSERT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(ILiveContent::Count<LevelRule>(), 1u);
  // A session that has ended is not left again.
  SessionAssistant::main->DebugFailLevel();
  for (int i = 0; i < 2000 && !g.ended(); ++i) g.Step();
  ASSERT_TRUE(g.ended());
  auto statistic = Statistic();
  SessionAssistant::main->StartSession(*design);
  EXPECT_EQ(Statistic().escapedCount, statistic.escapedCount);
  EXPECT_EQ(Statistic().totalCount, statistic.totalCount);
}

}  // namespace
}  // namespace chipfall::test

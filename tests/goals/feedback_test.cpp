// Feedback bonuses: points by name, the caption and the shared display.
#include "goals/feedback.h"

#include <gtest/gtest.h>

#include "goals_fixture.h"

namespace chipfall {
namespace {

// Checks that a bonus played by name adds its points to the session's score and, when a display
// exists, shows its caption. SetUp fills the rule template's bonus list before Start, since
// TestRule's Clone copies that list.
class FeedbackTest : public test::GoalsTest {
 protected:
  void SetUp() override {
    GoalsTest::SetUp();
    auto* rule = Content::GetTemplate<LevelRule>("TestRule");
    rule->scoreBonus = {{"Mix", 50, "MixSound", "Mix!", 1},
                        {"Megamatch", 80, "", "Mega!", 2},
                        {"Mix", 999, "", "second of the name", 3}};
    auto design = Design();
    AddGoal(*design, "StarsGoal");
    session = &Start(*design);
  }
  SessionInfo* session = nullptr;
};

TEST_F(FeedbackTest, AddsThePointsOfTheFirstBonusOfThatName) {
  Feedback::Play("Mix");
  EXPECT_EQ(session->GetScore(), 50);
}

TEST_F(FeedbackTest, UnknownNamesAwardNothing) {
  // Names are matched by exact case, so "mix" does not find "Mix".
  Feedback::Play("mix");
  Feedback::Play("LongLine3");
  Feedback::Play("");
  EXPECT_EQ(session->GetScore(), 0);
}

TEST_F(FeedbackTest, TheDisplayShowsOneCaptionAtATimeButEveryBonusCounts) {
  Feedback display;
  display.animator.AddClip("Show", 1.0f);
  Feedback::Play("Mix");
  EXPECT_EQ(display.text, "Mix!\n<size=60%>+50</size>");
  EXPECT_TRUE(display.animator.IsPlaying("Show"));
  Frames(10);
  Feedback::Play("Megamatch");
  EXPECT_EQ(session->GetScore(), 130);
  EXPECT_EQ(display.text, "Mix!\n<size=60%>+50</size>") << "shown only after the animation";
  // The clip lasts one second: 10 frames left it running, and 60 more let it end, so the next
  // caption can appear. The score grows regardless, 50 + 80 + 80 = 210.
  Frames(60);
  Feedback::Play("Megamatch");
  EXPECT_EQ(display.text, "Mega!\n<size=60%>+80</size>");
  EXPECT_EQ(session->GetScore(), 210);
}

}  // namespace
}  // namespace chipfall

// Named clips: how long they play and how waits on them end as frames pass.
#include "presentation/content_animator.h"

#include <gtest/gtest.h>

#include "common/headless.h"
#include "framework/xml_config.h"
#include "platform/game_time.h"
#include "platform/scheduler.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

// Runs ContentAnimator clips over hand-stepped frames and checks what the animator reports and
// when routines waiting on it resume. PlayAndWait starts a clip and gives a wait, which a routine
// started on the Scheduler yields; Frames then moves both the clock and the scheduler on. SetUp
// registers the clips, so the fixture's tests play them by name. The last test reads clips from
// XML instead.
class ContentAnimatorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    animator.AddClip("Show", 0.25f);
    animator.AddClip("Idle", 0.5f, true);
    animator.AddClip("Blink", 0);
  }

  /// Starts a sequence that waits on the clip and notes when it got past the wait.
  void WaitOn(std::string_view clip) {
    done = false;
    // The lambda captures nothing, because captures would die with the temporary lambda while the
    // routine is still suspended. Parameters are kept in the coroutine frame: the name as its own
    // string, the other two as references to fixture members.
    Scheduler::Start([](ContentAnimator& a, std::string c, bool& flag) -> Routine {
      co_yield a.PlayAndWait(c);
      flag = true;
    }(animator, std::string(clip), done));
  }

  ContentAnimator animator;
  bool done = false;
};

TEST_F(ContentAnimatorTest, WaitLastsExactlyTheClipDuration) {
  WaitOn("Show");
  EXPECT_TRUE(animator.IsPlaying("Show"));
  Frames(14);
  EXPECT_FALSE(done);
  EXPECT_TRUE(animator.IsPlaying());
  // 14 of 15 frames is about 0.93.
  EXPECT_GT(animator.progress(), 0.9f);
  Frames(1);  // 15 frames of 1/60 s = 0.25 s
  EXPECT_TRUE(done);
  EXPECT_FALSE(animator.IsPlaying("Show"));
  EXPECT_EQ(animator.currentClip(), "Show");
  EXPECT_FLOAT_EQ(animator.progress(), 1.0f);
}

TEST_F(ContentAnimatorTest, MissingOrEmptyClipGivesAWaitThatEndsAtOnce) {
  for (const char* clip : {"NoSuchClip", "Blink"}) {
    SCOPED_TRACE(clip);
    WaitOn(clip);
    // No frame has passed: Start runs the routine at once, and an empty wait does not hold it up.
    EXPECT_TRUE(done);
    EXPECT_FALSE(animator.IsPlaying(clip));
  }
  // A missing clip does not disturb the one playing.
  animator.Play("Show");
  animator.Play("NoSuchClip");
  EXPECT_TRUE(animator.IsPlaying("Show"));
}

TEST_F(ContentAnimatorTest, LoopPlaysUntilCompletedAndCompleteEndsTheWait) {
  WaitOn("Idle");
  // 120 frames are 2 s, four rounds of the 0.5 s loop.
  Frames(120);
  EXPECT_FALSE(done);
  EXPECT_TRUE(animator.IsPlaying("Idle"));
  animator.Complete("Show");  // not the clip playing: no effect
  EXPECT_TRUE(animator.IsPlaying("Idle"));
  animator.Complete("Idle");
  EXPECT_FALSE(animator.IsPlaying());
  // Complete stops the clip at once, but the waiting routine is only checked after the next frame.
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(ContentAnimatorTest, PlayingAnotherClipOrStoppingEndsTheEarlierWait) {
  WaitOn("Idle");
  animator.Play("Show");
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_TRUE(animator.IsPlaying("Show"));
  animator.Stop();
  EXPECT_FALSE(animator.IsPlaying());
  EXPECT_EQ(animator.currentClip(), "");
}

TEST_F(ContentAnimatorTest, GameTimeClipsHoldWhilePausedUnscaledOnesRunOn) {
  ContentAnimator ui = animator;
  ui.unscaledTime = true;
  animator.Play("Show");
  ui.Play("Show");
  GameTime::SetTimeScale(0);
  // 30 frames are 0.5 s of unscaled time, twice the length of Show, while scaled time has not
  // moved.
  Frames(30);
  EXPECT_TRUE(animator.IsPlaying("Show"));
  EXPECT_FALSE(ui.IsPlaying("Show"));
  GameTime::SetTimeScale(1);
  // The clip's whole length, since the pause used up none of it.
  Frames(15);
  EXPECT_FALSE(animator.IsPlaying("Show"));
}

TEST_F(ContentAnimatorTest, CopiesShareClipsButNotWhatPlays) {
  animator.Play("Show");
  ContentAnimator copy = animator;
  EXPECT_FALSE(copy.IsPlaying());
  ASSERT_NE(copy.GetClip("Idle"), nullptr);
  copy.Play("Idle");
  EXPECT_TRUE(animator.IsPlaying("Show"));
}

TEST_F(ContentAnimatorTest, WaitOutlivingTheAnimatorEnds) {
  auto owned = std::make_unique<ContentAnimator>(animator);
  bool finished = false;
  // The routine gets the finished wait and not the animator, so after the reset only the wait
  // could still refer to the destroyed object.
  Scheduler::Start([](Routine wait, bool& flag) -> Routine {
    co_yield std::move(wait);
    flag = true;
  }(owned->PlayAndWait("Idle"), finished));
  owned.reset();
  Frames(1);
  EXPECT_TRUE(finished);
}

TEST(ContentAnimatorConfig, ReadsClipsAndReportsBadOnes) {
  XmlDocument doc = LoadXmlText(
      "<piece>\n"
      "  <clip name=\"Show\" duration=\"0.4\"/>\n"
      "  <clip name=\"Idle\" duration=\"1\" loop=\"1\"/>\n"
      "  <clip name=\"Bad\" duration=\"-1\"/>\n"
      "  <clip duration=\"1\"/>\n"
      "</piece>",
      "piece.xml");
  std::vector<std::string> errors;
  XmlConfigReader reader(doc.doc.document_element(), doc, "template \"Chip\"", errors);
  ContentAnimator a;
  a.Configure(reader);
  reader.Finish();
  ASSERT_NE(a.GetClip("Show"), nullptr);
  EXPECT_FLOAT_EQ(a.GetClip("Show")->duration, 0.4f);
  EXPECT_TRUE(a.GetClip("Idle")->loop);
  // A negative duration is reported and becomes 0, but the clip is kept.
  EXPECT_FLOAT_EQ(a.GetClip("Bad")->duration, 0.0f);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("piece.xml:4"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("piece.xml:5"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace chipfall

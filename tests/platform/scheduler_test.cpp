// Step sequences and their scheduler: waits, nesting, values, ownership and failures.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/headless.h"
#include "platform/log.h"

namespace chipfall {
namespace {

using test::EngineTest;

class SchedulerTest : public EngineTest {};

enum class Mode { A = 1, B = 2 };

TEST_F(SchedulerTest, StartRunsFirstStepAtOnceThenOneStepPerFrame) {
  std::vector<int> log;
  auto r = [&]() -> Routine {
    log.push_back(1);
    co_yield Wait::Frame;
    log.push_back(2);
    co_yield Wait::Frame;
    log.push_back(3);
  };
  Scheduler::Start(r());
  EXPECT_EQ(log, std::vector<int>({1}));
  Frames(1);
  EXPECT_EQ(log, std::vector<int>({1, 2}));
  Frames(1);
  EXPECT_EQ(log, std::vector<int>({1, 2, 3}));
  EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(SchedulerTest, SecondsWaitEndsAtTheFirstFrameAtOrPastTheDeadline) {
  bool done = false;
  auto r = [&]() -> Routine {
    co_yield Wait::Seconds{1.0};
    done = true;
  };
  Scheduler::Start(r());
  // 59 frames = 0.983 s, 60 frames = 1.0 s.
  FrameLoop::Run(59);
  EXPECT_FALSE(done);
  FrameLoop::Run(1);
  EXPECT_TRUE(done);
}

TEST_F(SchedulerTest, FakeClockAcrossTheDeadline) {
  bool done = false;
  auto r = [&]() -> Routine {
    co_yield Wait::Seconds{1.0};
    done = true;
  };
  Scheduler::Start(r());
  FrameLoop::Step(0.999f);
  EXPECT_FALSE(done);
  FrameLoop::Step(0.002f);
  EXPECT_TRUE(done);
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsGameTimeButNotUnscaledTime) {
  bool game = false, real = false;
  auto g = [&]() -> Routine {
    co_yield Wait::Seconds{0.1};
    game = true;
  };
  auto u = [&]() -> Routine {
    co_yield Wait::UnscaledSeconds{0.1};
    real = true;
  };
  GameTime::SetTimeScale(0);
  Scheduler::Start(g());
  Scheduler::Start(u());
  Frames(30);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  GameTime::SetTimeScale(1);
  Frames(7);
  EXPECT_TRUE(game);
}

TEST_F(SchedulerTest, UntilIsTestedAtOnceAndThenEachFrame) {
  int flag = 0, after = 0;
  auto r = [&]() -> Routine {
    co_yield Wait::Until{[&] { return flag > 0; }};
    after++;
    co_yield Wait::Until{[] { return true; }};  // already true: no frame passes
    after++;
  };
  Scheduler::Start(r());
  Frames(3);
  EXPECT_EQ(after, 0);
  flag = 1;
  Frames(1);
  EXPECT_EQ(after, 2);
}

TEST_F(SchedulerTest, NestedSequenceRunsInlineAndParentGoesOnInTheSameFrame) {
  std::vector<std::string> log;
  auto child = [&]() -> Routine {
    log.push_back("child start");
    co_yield Wait::Frame;
    log.push_back("child end");
  };
  auto parent = [&]() -> Routine {
    log.push_back("parent start");
    co_yield child();
    log.push_back("parent after");
  };
  Scheduler::Start(parent());
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  Frames(1);
  EXPECT_EQ(log,
            (std::vector<std::string>{"parent start", "child start", "child end", "parent after"}));
}

TEST_F(SchedulerTest, DriverSeesValuesYieldedByNestedSequences) {
  auto stage = []() -> Routine {
    co_yield Wait::Frame;
    co_yield Mode::B;
  };
  auto pipeline = [&]() -> Routine { co_yield stage(); };
  Routine p = pipeline();
  ASSERT_TRUE(p.Resume());
  EXPECT_FALSE(p.current().IsValue());
  ASSERT_TRUE(p.Resume());
  EXPECT_TRUE(p.current().Is<Mode>());
  EXPECT_FALSE(p.current().Is<int>());
  EXPECT_EQ(p.current().As<Mode>(), Mode::B);
  EXPECT_FALSE(p.Resume());
}

TEST_F(SchedulerTest, UninterpretedValueCountsAsOneFrame) {
  int steps = 0;
  auto r = [&]() -> Routine {
    co_yield Mode::A;
    steps++;
    co_yield 7;
    steps++;
  };
  Scheduler::Start(r());
  EXPECT_EQ(steps, 0);
  Frames(1);
  EXPECT_EQ(steps, 1);
  Frames(1);
  EXPECT_EQ(steps, 2);
}

TEST_F(SchedulerTest, SequenceEndsWhenItsOwnerIsDestroyed) {
  auto* owner = SceneObject::Adopt(std::make_unique<SceneObject>());
  int ticks = 0;
  auto r = [&]() -> Routine {
    for (;;) {
      ticks++;
      co_yield Wait::Frame;
    }
  };
  Scheduler::Start(r(), owner);
  Frames(2);
  EXPECT_EQ(ticks, 3);
  owner->Destroy();
  Frames(3);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(SchedulerTest, ResumesInStartOrderAndNewSequencesWaitForTheNextFrame) {
  std::vector<std::string> log;
  auto second = [&]() -> Routine {
    log.push_back("second 1");
    co_yield Wait::Frame;
    log.push_back("second 2");
  };
  auto first = [&]() -> Routine {
    co_yield Wait::Frame;
    log.push_back("first");
    Scheduler::Start(second());
    co_yield Wait::Frame;
  };
  auto third = [&]() -> Routine {
    co_yield Wait::Frame;
    log.push_back("third");
  };
  Scheduler::Start(first());
  Scheduler::Start(third());
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second 1", "third"}));
  Frames(1);
  EXPECT_EQ(log.back(), "second 2");
}

TEST_F(SchedulerTest, AFailingSequenceIsLoggedAndDropped) {
  LogCapture capture;
  auto r = []() -> Routine {
    co_yield Wait::Frame;
    throw std::runtime_error("boom");
  };
  Scheduler::Start(r());
  Frames(1);
  EXPECT_TRUE(capture.Contains("boom", LogLevel::Exception));
  EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(SchedulerTest, StopEndsASequenceWhereItStands) {
  int ticks = 0;
  auto r = [&]() -> Routine {
    for (;;) {
      ticks++;
      co_yield Wait::Frame;
    }
  };
  TaskId id = Scheduler::Start(r());
  EXPECT_TRUE(Scheduler::IsRunning(id));
  Scheduler::Stop(id);
  Frames(2);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(Scheduler::IsRunning(id));
}

TEST_F(SchedulerTest, DestroyedObjectsLiveUntilTheEndOfTheFrame) {
  auto* parent = SceneObject::Adopt(std::make_unique<SceneObject>());
  auto* child = SceneObject::Adopt(std::make_unique<SceneObject>());
  child->SetParent(parent);
  Ref<SceneObject> pr(parent), cr(child);
  parent->Destroy();
  EXPECT_TRUE(pr.get());
  EXPECT_FALSE(pr.alive());
  EXPECT_TRUE(child->destroyed());
  Frames(1);
  EXPECT_FALSE(pr.get());
  EXPECT_FALSE(cr.get());
}

TEST_F(SchedulerTest, WorldPositionFollowsParents) {
  auto* parent = SceneObject::Adopt(std::make_unique<SceneObject>());
  auto* child = SceneObject::Adopt(std::make_unique<SceneObject>());
  parent->localPosition = {1, 2, 0};
  child->SetParent(parent);
  child->localPosition = {0.5f, 0.5f, 0};
  EXPECT_EQ(child->worldPosition(), float3(1.5f, 2.5f, 0));
  auto* other = SceneObject::Adopt(std::make_unique<SceneObject>());
  other->localPosition = {3, 3, 0};
  child->SetParent(other, true);
  EXPECT_EQ(child->worldPosition(), float3(1.5f, 2.5f, 0));
  EXPECT_EQ(child->localPosition, float3(-1.5f, -0.5f, 0));
}

// These tests count condition tests; the suite's sleeper checks would add their own.
struct NoSleeperChecks {
  bool was = Scheduler::SetCheckSleepers(false);
  ~NoSleeperChecks() { Scheduler::SetCheckSleepers(was); }
};

// A sleeper on a signal is not tested until the signal is raised; raised by a sequence earlier
// in the frame's order it resumes in that same frame, as a polled condition would.
TEST_F(SchedulerTest, ASleeperIsTestedOnlyAfterItsSignalIsRaised) {
  NoSleeperChecks quiet;
  WakeSignal signal;
  bool open = false;
  int tests = 0;
  std::vector<std::string> log;
  auto opener = [&]() -> Routine {
    co_yield Wait::Frame;
    open = true;  // a change nobody announces: the sleeper must not see it
    co_yield Wait::Frame;
    signal.Raise();
    log.push_back("raised");
  };
  auto sleeper = [&]() -> Routine {
    co_yield Wait::Until{[&] {
                           ++tests;
                           return open;
                         },
                         &signal};
    log.push_back("woke");
  };
  Scheduler::Start(opener());
  Scheduler::Start(sleeper());
  EXPECT_EQ(tests, 1);  // tested once when it starts waiting
  EXPECT_TRUE(signal.linked());
  Frames(1);
  EXPECT_TRUE(open);
  EXPECT_EQ(tests, 1);
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_EQ(log, std::vector<std::string>({"raised", "woke"}));
  EXPECT_EQ(tests, 2);
  EXPECT_FALSE(signal.linked());
}

TEST_F(SchedulerTest, ARaisedSleeperWhoseConditionStillFailsSleepsAgain) {
  NoSleeperChecks quiet;
  WakeSignal signal;
  int value = 0, tests = 0;
  bool done = false;
  auto r = [&]() -> Routine {
    co_yield Wait::Until{[&] {
                           ++tests;
                           return value >= 2;
                         },
                         &signal};
    done = true;
  };
  Scheduler::Start(r());
  for (int i = 1; i <= 2; ++i) {
    value = i;
    signal.Raise();
    Frames(3);
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(tests, 3);  // once at the start, once after each raise
}

TEST_F(SchedulerTest, WakeAllAndALostSignalBothMakeSleepersTestAgain) {
  NoSleeperChecks quiet;
  int tests = 0;
  bool open = false;
  auto signal = std::make_unique<WakeSignal>();
  auto r = [&]() -> Routine {
    co_yield Wait::Until{[&] {
                           ++tests;
                           return open;
                         },
                         signal.get()};
  };
  Scheduler::Start(r());
  Scheduler::WakeAll();
  Frames(2);
  EXPECT_EQ(tests, 2);
  // Without its signal the wait goes back to a condition tested every frame.
  signal.reset();
  Frames(2);
  EXPECT_EQ(tests, 4);
  open = true;
  Frames(1);
  EXPECT_EQ(Scheduler::Count(), 0u);
}

// Timed waits sleep until their frame: several deadlines, stops and WakeAll in between must
// still end each wait at the first frame at or past its own deadline, in start order.
TEST_F(SchedulerTest, TimedWaitsEndOnTheirOwnFramesWhateverHappensMeanwhile) {
  std::vector<std::string> log;
  auto timed = [&](std::string name, double seconds) -> Routine {
    co_yield Wait::Seconds{seconds};
    log.push_back(name + "@" + std::to_string(GameTime::frameCount()));
  };
  auto unscaled = [&]() -> Routine {
    co_yield Wait::UnscaledSeconds{0.1};
    log.push_back("u@" + std::to_string(GameTime::frameCount()));
  };
  int64_t start = GameTime::frameCount();
  Scheduler::Start(timed("late", 0.5));
  TaskId dropped = Scheduler::Start(timed("dropped", 0.2));
  Scheduler::Start(timed("early", 0.1));
  Scheduler::Start(unscaled());
  Scheduler::Start(timed("same", 0.1));
  FrameLoop::Run(3);
  Scheduler::WakeAll();
  Scheduler::Stop(dropped);
  FrameLoop::Run(40);
  auto at = [&](int frames) { return std::to_string(start + frames); };
  EXPECT_EQ(log, std::vector<std::string>(
                     {"early@" + at(6), "u@" + at(6), "same@" + at(6), "late@" + at(30)}));
}

// A sequence that waits on timers again and again keeps its beat while tasks before it end
// (and every later task moves up a place) and new ones start behind it.
TEST_F(SchedulerTest, RepeatedTimedWaitsKeepTheirBeatWhileTasksComeAndGo) {
  std::vector<int64_t> beats;
  auto ticker = [&]() -> Routine {
    for (int i = 0; i < 5; ++i) {
      co_yield Wait::Seconds{0.05};
      beats.push_back(GameTime::frameCount());
    }
  };
  auto idle = [](double seconds) -> Routine { co_yield Wait::Seconds{seconds}; };
  int64_t start = GameTime::frameCount();
  TaskId first = Scheduler::Start(idle(10));
  TaskId second = Scheduler::Start(idle(0.02));  // ends by itself on the second frame
  Scheduler::Start(ticker());
  FrameLoop::Run(4);
  Scheduler::Stop(first);
  Scheduler::Start(idle(0.05));
  FrameLoop::Run(4);
  Scheduler::Start(idle(10));
  FrameLoop::Run(20);
  EXPECT_FALSE(Scheduler::IsRunning(second));
  EXPECT_EQ(beats, std::vector<int64_t>({start + 3, start + 6, start + 9, start + 12, start + 15}));
  EXPECT_EQ(Scheduler::Count(), 1u);
}

// A sequence stopped during a frame stays stopped when a later turn of that frame wakes every
// sleeper: it never runs again, wherever it stands among the tasks.
TEST_F(SchedulerTest, WakeAllInAFrameLeavesTheTasksStoppedInThatFrameStopped) {
  std::vector<int> ran;
  std::vector<TaskId> ids;
  auto worker = [&](int n) -> Routine {
    for (;;) {
      co_yield Wait::Frame;
      ran.push_back(n);
    }
  };
  auto stopper = [&]() -> Routine {
    co_yield Wait::Frame;
    // Places 5 and 10: one among the flags read eight at a time, one in the tail.
    Scheduler::Stop(ids[5]);
    Scheduler::Stop(ids[10]);
    Scheduler::WakeAll();
  };
  ids.push_back(Scheduler::Start(stopper()));
  for (int n = 1; n <= 10; ++n) ids.push_back(Scheduler::Start(worker(n)));
  FrameLoop::Run(3);
  for (int n : ran) EXPECT_TRUE(n != 5 && n != 10) << n;
  EXPECT_EQ(ran.size(), 3u * 8u);
  EXPECT_EQ(Scheduler::Count(), 8u);
}

TEST_F(SchedulerTest, AStoppedSleeperLeavesItsSignalFree) {
  WakeSignal signal;
  auto r = [&]() -> Routine { co_yield Wait::Until{[] { return false; }, &signal}; };
  TaskId id = Scheduler::Start(r());
  EXPECT_TRUE(signal.linked());
  Scheduler::Stop(id);
  EXPECT_FALSE(signal.linked());
  signal.Raise();  // harmless
  Frames(1);
  EXPECT_EQ(Scheduler::Count(), 0u);
}

// A sleeper may also fall due at a time or a frame: it is tested then without any signal, and
// a due frame comes early when the frame time changes, so that what it adds up frame by frame
// while asleep can be added exactly.
TEST_F(SchedulerTest, ASleeperIsTestedAtItsDueTimeAndAtItsDueFrameOrWhenTheFrameTimeChanges) {
  NoSleeperChecks quiet;
  WakeSignal timeSignal, frameSignal;
  int timeTests = 0, frameTests = 0;
  double timeWoke = -1;
  int64_t frameWoke = -1;
  const double due = 0.5;
  auto timed = [&]() -> Routine {
    Wait::Until w{[&] {
                    ++timeTests;
                    return GameTime::time() >= due;
                  },
                  &timeSignal, due};
    co_yield std::move(w);
    timeWoke = GameTime::time();
  };
  Frames(1);
  const float step = GameTime::deltaTime();
  const int64_t dueFrame = GameTime::frameCount() + 100;
  auto counted = [&]() -> Routine {
    Wait::Until w{[&] {
                    ++frameTests;
                    return GameTime::frameCount() >= dueFrame || GameTime::deltaTime() != step;
                  },
                  &frameSignal, std::numeric_limits<double>::infinity(), dueFrame};
    co_yield std::move(w);
    frameWoke = GameTime::frameCount();
  };
  Scheduler::Start(timed());
  Scheduler::Start(counted());
  EXPECT_EQ(timeTests, 1);
  EXPECT_EQ(frameTests, 1);
  Frames(40);  // 0.68 s: the due time has come, the due frame has not
  EXPECT_NEAR(timeWoke, 0.5, 1.0 / 60);
  EXPECT_LE(timeTests, 3);  // at the start, then only around the due time
  EXPECT_EQ(frameTests, 1);
  const int64_t before = GameTime::frameCount();
  FrameLoop::Step(1.0f / 30);  // a longer frame wakes the counted sleeper at once
  EXPECT_EQ(frameWoke, before + 1);
  EXPECT_EQ(frameTests, 2);
  EXPECT_EQ(Scheduler::Count(), 0u);
}

// Frames in which every sequence sleeps and no timer falls due are passed over: only the clock
// advances, by the same additions, and the sleeper resumes in the same frame at the same time.
TEST_F(SchedulerTest, IdleFramesArePassedOverWithTheSameClockAndTheSameWakingFrame) {
  auto play = [](bool skip) {
    Scheduler::Clear();
    GameTime::Reset();
    std::vector<double> woke;
    auto r = [&]() -> Routine {
      for (int i = 0; i < 3; ++i) {
        co_yield Wait::Seconds{0.35 * (i + 1)};
        woke.push_back(GameTime::time());
        woke.push_back(static_cast<double>(GameTime::frameCount()));
      }
    };
    Scheduler::Start(r());
    int64_t skippedBefore = FrameLoop::SkippedFrames();
    for (int i = 0; i < 200; ++i) skip ? (void)FrameLoop::StepOrSkip() : FrameLoop::Step();
    woke.push_back(GameTime::time());
    woke.push_back(static_cast<double>(FrameLoop::SkippedFrames() - skippedBefore));
    return woke;
  };
  bool checks = FrameLoop::SetCheckSkips(false);
  std::vector<double> skipped = play(true);
  std::vector<double> full = play(false);
  FrameLoop::SetCheckSkips(checks);
  ASSERT_EQ(skipped.size(), full.size());
  // Everything but the count of frames passed over is the same to the last bit.
  for (size_t i = 0; i + 1 < full.size(); ++i) EXPECT_EQ(skipped[i], full[i]) << i;
  EXPECT_EQ(full.back(), 0);
  EXPECT_EQ(skipped.back(), 200 - 3);  // all but the three frames the sequence ran in
}

// Death tests fork a child, which the browser build's test runner cannot.
#if GTEST_HAS_DEATH_TEST
// Opens a sleeper's condition without raising its signal, with the sleepers checked.
void MissAWake() {
  Scheduler::SetCheckSleepers(true);
  WakeSignal signal;
  bool open = false;
  auto r = [&]() -> Routine { co_yield Wait::Until{[&] { return open; }, &signal}; };
  Scheduler::Start(r());
  open = true;
  FrameLoop::Run(1);
}

TEST(SchedulerDeathTest, ACheckedSleeperThatMissedAWakeStopsTheProgram) {
  EXPECT_DEATH(MissAWake(), "was not woken");
}
#endif

}  // namespace
}  // namespace chipfall

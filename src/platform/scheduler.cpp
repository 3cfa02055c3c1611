// The per-thread scheduler of step sequences.
#include "platform/scheduler.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/block_pool.h"
#include "platform/class_reset.h"
#include "platform/game_time.h"
#include "platform/log.h"

namespace chipfall {
namespace {

// Time waits end at the first frame at or after their deadline; the small slack keeps a
// deadline of whole frames from slipping a frame through rounding.
constexpr double kTimeSlack = 1e-7;
constexpr double kNever = std::numeric_limits<double>::infinity();

struct Task {
  static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
  static void operator delete(void* task, std::size_t size) noexcept {
    block_pool::Release(task, size);
  }

  TaskId id = 0;
  /// Its place in the order, and the signal it sleeps on, if any.
  WakeSignal::Link link;
  Routine routine;
  const SceneObject* owner = nullptr;
  uint32_t ownerIndex = 0, ownerGen = 0;
  Step::Kind wait = Step::Kind::Frame;
  double deadline = 0;
  std::function<bool()> condition;
  /// The condition also falls due at a time or frame (its timer wakes it then).
  bool hasDue = false;
  bool stopped = false;

  bool OwnerGone() const { return owner && !SceneObject::HandleLive(ownerIndex, ownerGen); }
  bool Ready() const {
    switch (wait) {
      case Step::Kind::Seconds:
        return GameTime::time() + kTimeSlack >= deadline;
      case Step::Kind::UnscaledSeconds:
        return GameTime::unscaledTime() + kTimeSlack >= deadline;
      case Step::Kind::Until:
        return condition();
      default:
        return true;
    }
  }
};

struct SchedulerState {
  SchedulerState() = default;
  SchedulerState(const SchedulerState&) = delete;
  SchedulerState& operator=(const SchedulerState&) = delete;
  ~SchedulerState();

  std::vector<std::unique_ptr<Task>> tasks;
  /// Beside `tasks`: 1 while the task sleeps, on its signal (skipped until the signal clears
  /// it) or on a timed wait (skipped until the frame its timer is due); kStopped once it has
  /// ended (skipped until the compaction drops it).
  std::vector<uint8_t> sleeping;
  /// Beside `tasks`: the owner's handle and what the task waits for, so that a frame's turn
  /// reads the task itself only when it runs or tests a condition.
  struct Owner {
    uint32_t index = 0, generation = 0;
    bool owned = false;
  };
  std::vector<Owner> owners;
  std::vector<Step::Kind> waits;
  /// Beside `tasks`: the timer of a task sleeping on a timed wait, read without touching the
  /// task; the earliest deadline of each clock says when to look at them again.
  struct Timer {
    double at = 0;
    enum Clock : uint8_t { None, Game, Unscaled, Frame } clock = None;
  };
  std::vector<Timer> timers;
  double nextGame = kNever, nextUnscaled = kNever, nextFrame = kNever;
  /// The duration of the frame before (frame timers fall due early when it changes).
  float frameDelta = 0;
  /// Turns taken so far: a frame that takes none did nothing.
  uint64_t turns = 0;
  TaskId nextId = 1;
  int ticking = 0;
  /// Some task has stopped since the last compaction.
  bool stoppedAny = false;
  /// Tests every sleeper's condition anyway and stops the program when one holds unwoken.
  bool checkSleepers = std::getenv("CHIPFALL_CHECK_WAKES") != nullptr;
};

SchedulerState& S() {
  static thread_local SchedulerState s;
  return s;
}

/// The sleep flag of an ended task: asleep (bit 0) and stopped (bit 1).
constexpr uint8_t kStopped = 3;

// The flags may move when a task is added.
void PublishFlags() {
  scheduler_flags::sleeping = S().sleeping.data();
}

}  // namespace

struct WakeSignalAccess {
  static void Link(Task& t, WakeSignal* signal) {
    if (t.link.signal != signal) {
      Unlink(t);
      // One sleeper a signal: one still linked goes back to being tested every frame.
      if (WakeSignal::Link* other = signal->link_) {
        signal->Raise();
        other->signal = nullptr;
      }
      signal->link_ = &t.link;
      t.link.signal = signal;
    }
    S().sleeping[t.link.index] = 1;
  }
  static void Unlink(Task& t) {
    if (!t.link.signal) return;
    t.link.signal->link_ = nullptr;
    t.link.signal = nullptr;
    S().sleeping[t.link.index] = 0;
  }
};

namespace {

SchedulerState::~SchedulerState() {
  // Signals outliving the scheduler must not point at its tasks.
  for (auto& t : tasks) WakeSignalAccess::Unlink(*t);
  scheduler_flags::sleeping = nullptr;
}

void MarkStopped(Task& t) {
  t.stopped = true;
  WakeSignalAccess::Unlink(t);
  // A stopped task is passed over like a sleeper until the compaction drops it.
  S().sleeping[t.link.index] = kStopped;
  S().timers[t.link.index].clock = SchedulerState::Timer::None;
  S().stoppedAny = true;
}

double& NextOf(SchedulerState& s, SchedulerState::Timer::Clock clock) {
  switch (clock) {
    case SchedulerState::Timer::Game:
      return s.nextGame;
    case SchedulerState::Timer::Unscaled:
      return s.nextUnscaled;
    default:
      return s.nextFrame;
  }
}

// Puts a task with a timed wait to sleep until its deadline.
void SleepUntil(SchedulerState& s, Task& t, SchedulerState::Timer::Clock clock) {
  s.sleeping[t.link.index] = 1;
  s.timers[t.link.index] = {t.deadline, clock};
  double& next = NextOf(s, clock);
  next = std::min(next, t.deadline);
}

// The clocks' readings a timer is compared with this frame.
struct Now {
  double game, unscaled, frame;
  bool deltaChanged;
  double Of(SchedulerState::Timer::Clock clock) const {
    switch (clock) {
      case SchedulerState::Timer::Game:
        return game;
      case SchedulerState::Timer::Unscaled:
        return unscaled;
      default:
        return deltaChanged ? kNever : frame;
    }
  }
};

Now ReadNow() {
  return {GameTime::time() + kTimeSlack, GameTime::unscaledTime() + kTimeSlack,
          static_cast<double>(GameTime::frameCount()), GameTime::deltaTime() != S().frameDelta};
}

bool AnyDue(const SchedulerState& s, const Now& now) {
  return now.game >= s.nextGame || now.unscaled >= s.nextUnscaled ||
         (s.nextFrame != kNever && (now.deltaChanged || now.frame >= s.nextFrame));
}

// Wakes the timed sleepers that are due this frame, once the earliest deadline has come.
void WakeDueTimers() {
  auto& s = S();
  const Now now = ReadNow();
  s.frameDelta = GameTime::deltaTime();
  if (!AnyDue(s, now)) return;
  s.nextGame = s.nextUnscaled = s.nextFrame = kNever;
  for (size_t i = 0; i < s.timers.size(); ++i) {
    auto& timer = s.timers[i];
    if (timer.clock == SchedulerState::Timer::None) continue;
    if (now.Of(timer.clock) >= timer.at) {
      timer.clock = SchedulerState::Timer::None;
      s.sleeping[i] = 0;
    } else {
      double& next = NextOf(s, timer.clock);
      next = std::min(next, timer.at);
    }
  }
}

// The first task at or after `i` that is not asleep, or `n`. Flags are 0 (awake), 1 (asleep)
// or kStopped; sixteen or eight are read at a time, so the frame's walk costs little for a
// board of sleeping chips.
size_t NextAwake(const uint8_t* flags, size_t i, size_t n) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= n) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(flags + i));
    const unsigned awake = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)));
    if (awake) return i + static_cast<size_t>(std::countr_zero(awake));
    i += 16;
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    while (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, flags + i, sizeof word);
      uint64_t awake = ~word & 0x0101010101010101ull;
      if (awake) return i + (static_cast<size_t>(std::countr_zero(awake)) >> 3);
      i += 8;
    }
  }
  while (i < n && flags[i]) ++i;
  return i;
}

// Resumes until the task waits for a later frame; false when it has ended.
bool Advance(SchedulerState& s, Task& t) {
  for (;;) {
    bool more;
    try {
      more = t.routine.Resume();
    } catch (const std::exception& e) {
      Log::Exception(std::string("A step sequence failed: ") + e.what());
      return false;
    }
    if (!more) return false;
    Step& step = t.routine.current();
    t.wait = step.kind;
    s.waits[t.link.index] = step.kind;
    switch (step.kind) {
      case Step::Kind::Seconds:
        t.deadline = GameTime::time() + step.seconds;
        SleepUntil(s, t, SchedulerState::Timer::Game);
        return true;
      case Step::Kind::UnscaledSeconds:
        t.deadline = GameTime::unscaledTime() + step.seconds;
        SleepUntil(s, t, SchedulerState::Timer::Unscaled);
        return true;
      case Step::Kind::Until:
        t.condition = std::move(step.condition);
        s.timers[t.link.index].clock = SchedulerState::Timer::None;
        t.hasDue = false;
        if (t.condition && !t.condition()) {
          if (step.signal) WakeSignalAccess::Link(t, step.signal);
          if (step.dueFrame >= 0) {
            t.hasDue = true;
            t.deadline = static_cast<double>(step.dueFrame);
            SleepUntil(s, t, SchedulerState::Timer::Frame);
          } else if (step.due != kNever) {
            t.hasDue = true;
            t.deadline = step.due;
            SleepUntil(s, t, SchedulerState::Timer::Game);
          }
          return true;
        }
        continue;  // already true: go on in this frame
      default:
        return true;
    }
  }
}

// A sleeper whose condition holds although nobody raised its signal would have missed its
// turn: that is a fault in whoever changed the state without raising the signal.
void CheckSleeper(Task& t) {
  if (t.OwnerGone()) {
    MarkStopped(t);
    return;
  }
  bool due = false;
  switch (t.wait) {
    case Step::Kind::Until:
      due = t.condition && t.condition();
      break;
    case Step::Kind::Seconds:
    case Step::Kind::UnscaledSeconds:
      due = t.Ready();
      break;
    default:
      due = true;  // only conditions and timers sleep
  }
  if (!due) return;
  std::fprintf(stderr,
               "A sleeping step sequence (task %llu) was not woken although its "
               "condition holds.\n",
               static_cast<unsigned long long>(t.id));
  std::abort();
}

// Drops the stopped tasks. Their flags say which they are (a task stopped during its own turn
// is marked again once the turn is over), so the tasks that stay are not read.
void Compact() {
  auto& s = S();
  if (!s.stoppedAny) return;
  s.stoppedAny = false;
  auto& v = s.tasks;
  auto& flags = s.sleeping;
  size_t w = 0;
  while (w < v.size() && flags[w] != kStopped) ++w;
  // The size is read afresh: a sequence ended here may start another as its frame goes.
  for (size_t r = w; r < v.size(); ++r) {
    if (flags[r] == kStopped) continue;
    v[w] = std::move(v[r]);
    flags[w] = flags[r];
    s.timers[w] = s.timers[r];
    s.owners[w] = s.owners[r];
    s.waits[w] = s.waits[r];
    v[w]->link.index = static_cast<uint32_t>(w);
    ++w;
  }
  v.resize(w);
  flags.resize(w);
  s.timers.resize(w);
  s.owners.resize(w);
  s.waits.resize(w);
}

}  // namespace

TaskId Scheduler::Start(Routine routine, const SceneObject* owner) {
  auto& s = S();
  auto task = std::make_unique<Task>();
  task->id = s.nextId++;
  task->routine = std::move(routine);
  if (owner) {
    task->owner = owner;
    task->ownerIndex = owner->handleIndex();
    task->ownerGen = owner->handleGeneration();
  }
  Task* t = task.get();
  TaskId id = t->id;
  t->link.index = static_cast<uint32_t>(s.tasks.size());
  s.tasks.push_back(std::move(task));
  s.sleeping.push_back(0);
  s.timers.emplace_back();
  s.owners.push_back({t->ownerIndex, t->ownerGen, t->owner != nullptr});
  s.waits.push_back(Step::Kind::Frame);
  PublishFlags();
  // A task stopped while it ran may have gone to sleep after that: it is marked stopped again.
  if (t->OwnerGone() || !Advance(s, *t) || t->stopped) {
    MarkStopped(*t);
    if (s.ticking == 0) Compact();
  }
  return id;
}

void Scheduler::Stop(TaskId id) {
  for (auto& t : S().tasks) {
    if (t->id == id) MarkStopped(*t);
  }
  if (S().ticking == 0) Compact();
}

void Scheduler::StopOwnedBy(const SceneObject* owner) {
  for (auto& t : S().tasks) {
    if (t->owner == owner) MarkStopped(*t);
  }
  if (S().ticking == 0) Compact();
}

bool Scheduler::IsRunning(TaskId id) {
  for (auto& t : S().tasks) {
    if (t->id == id) return !t->stopped;
  }
  return false;
}

void Scheduler::Tick() {
  auto& s = S();
  s.ticking++;
  const size_t n = s.tasks.size();
  WakeDueTimers();
  // The turn of a task whose flag is clear (so it has not stopped): the owner and the wait
  // are read beside the tasks; the task itself only when it is tested or resumed.
  auto turn = [&s](size_t i) {
    const SchedulerState::Owner& owner = s.owners[i];
    if (owner.owned && !SceneObject::HandleLive(owner.index, owner.generation)) {
      MarkStopped(*s.tasks[i]);
      return;
    }
    Task* t = s.tasks[i].get();
    // Most turns are of sequences that wait a frame (moving chips): nothing to test.
    const Step::Kind wait = s.waits[i];
    if (wait != Step::Kind::Frame) {
      switch (wait) {
        case Step::Kind::Seconds:
        case Step::Kind::UnscaledSeconds: {
          const double now =
              wait == Step::Kind::Seconds ? GameTime::time() : GameTime::unscaledTime();
          if (now + kTimeSlack < s.timers[i].at) {
            if (s.timers[i].clock != SchedulerState::Timer::None) s.sleeping[i] = 1;
            return;
          }
          s.timers[i].clock = SchedulerState::Timer::None;
          break;
        }
        case Step::Kind::Until:
          if (!t->condition()) {
            // Asleep again until the signal or the timer; a condition still false once its
            // time has come (by the clock's rounding) is tested every frame until it holds.
            bool timed = s.timers[i].clock != SchedulerState::Timer::None;
            if (timed || (t->link.signal && !t->hasDue)) s.sleeping[i] = 1;
            return;
          }
          WakeSignalAccess::Unlink(*t);
          s.timers[i].clock = SchedulerState::Timer::None;
          break;
        default:
          break;
      }
    }
    ++s.turns;
    // A task stopped during its own turn (its owner gone) may have gone to sleep after that.
    if (!Advance(s, *t) || t->stopped) MarkStopped(*t);
  };
  if (s.checkSleepers) {
    for (size_t i = 0; i < n; ++i) {
      if (!s.sleeping[i])
        turn(i);
      else if (s.sleeping[i] != kStopped)
        CheckSleeper(*s.tasks[i]);
    }
  } else {
    // Sleepers are skipped until their signal is raised; a turn may wake a later task, so
    // the flags are read afresh after every turn.
    for (size_t i = 0; (i = NextAwake(s.sleeping.data(), i, n)) < n; ++i) turn(i);
  }
  s.ticking--;
  if (s.ticking == 0) Compact();
}

bool Scheduler::Idle() {
  auto& s = S();
  const size_t n = s.sleeping.size();
  return s.ticking == 0 && NextAwake(s.sleeping.data(), 0, n) == n;
}

bool Scheduler::AnyTimerDue() {
  return AnyDue(S(), ReadNow());
}

uint64_t Scheduler::Turns() {
  return S().turns;
}

size_t Scheduler::Count() {
  size_t n = 0;
  for (auto& t : S().tasks) n += t->stopped ? 0 : 1;
  return n;
}

void Scheduler::WakeAll() {
  // Every flag becomes 0 but a stopped one (3), eight at a time: the stopped bit (2) of
  // each byte is kept and copied into bit 0.
  auto& flags = S().sleeping;
  if (!S().stoppedAny) {
    // No stopped task waits for the compaction: a plain fill.
    std::fill(flags.begin(), flags.end(), 0);
    return;
  }
  size_t i = 0;
  const size_t n = flags.size();
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, flags.data() + i, sizeof word);
    uint64_t stopped = word & 0x0202020202020202ull;
    word = stopped | (stopped >> 1);
    std::memcpy(flags.data() + i, &word, sizeof word);
  }
  for (; i < n; ++i) flags[i] = flags[i] == kStopped ? kStopped : 0;
}

void Scheduler::WakeAllBut(uint8_t group) {
  auto& s = S();
  for (size_t i = 0; i < s.sleeping.size(); ++i) {
    if (s.sleeping[i] != 1) continue;
    const WakeSignal* signal = s.tasks[i]->link.signal;
    if (!signal || signal->group != group) s.sleeping[i] = 0;
  }
}

bool Scheduler::SetCheckSleepers(bool on) {
  return std::exchange(S().checkSleepers, on);
}

void Scheduler::Clear() {
  auto& s = S();
  for (auto& t : s.tasks) MarkStopped(*t);
  S().stoppedAny = true;
  if (s.ticking == 0) {
    s.tasks.clear();
    s.sleeping.clear();
    s.timers.clear();
    s.owners.clear();
    s.waits.clear();
  }
}

namespace {

// The step sequences of the last world stop first: they point into everything else.
const ClassReset::Registrar kReset{"Scheduler", ResetWhen::NewWorld, reset_order::kRoutines,
                                   [] { Scheduler::Clear(); }};

}  // namespace

}  // namespace chipfall

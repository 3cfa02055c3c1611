// Step sequences: C++20 coroutines that yield what they wait for, resumed once per frame.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/block_pool.h"
#include "platform/coroutine.h"

namespace chipfall {

class Routine;

namespace scheduler_flags {
/// This thread's scheduler keeps one sleep flag a task, side by side, so that its walk over
/// the tasks each frame skips sleepers without touching them; signals clear their flag here.
inline constinit thread_local uint8_t* sleeping = nullptr;
}  // namespace scheduler_flags

/// Lets a sequence sleep on a condition without the scheduler testing it every frame. The
/// object whose state the condition reads owns the signal and raises it whenever that state may
/// have changed; the scheduler then tests the condition at the sequence's next turn. Copies are
/// new, unlinked signals. Destroying the signal wakes its sleeper (whose owner is usually gone).
class WakeSignal {
 public:
  /// The link between a sleeping task and its signal; the scheduler fills it in.
  struct Link {
    /// The task's place in the scheduler's order (and in its sleep flags).
    uint32_t index = 0;
    WakeSignal* signal = nullptr;
  };
  WakeSignal() = default;
  WakeSignal(const WakeSignal&) {}
  WakeSignal& operator=(const WakeSignal&) { return *this; }
  ~WakeSignal() {
    if (link_) {
      Raise();
      link_->signal = nullptr;
    }
  }
  void Raise() {
    if (link_) scheduler_flags::sleeping[link_->index] = 0;
  }
  /// A sequence sleeps on this signal.
  bool linked() const { return link_ != nullptr; }
  /// Sleepers of a group other than 0 are left out by Scheduler::WakeAllBut(group): their
  /// owners wake the ones a change concerns themselves.
  uint8_t group = 0;

 private:
  friend struct WakeSignalAccess;
  Link* link_ = nullptr;
};

/// Identifies the type of a value a sequence yields for its driver (a mode switch, a result).
template <class T>
struct ValueTag {
  static inline const char tag = 0;
};

/// Waits a sequence can yield. `co_yield Wait::Frame` resumes at the next frame.
namespace Wait {
struct NextFrame {};
inline constexpr NextFrame Frame{};
/// Resume once this many seconds of game time have passed (a time scale of 0 holds it).
struct Seconds {
  double seconds;
};
/// Resume once this many seconds of unscaled time have passed.
struct UnscaledSeconds {
  double seconds;
};
/// Resume at the first test (now, then once per frame) at which the condition holds. With a
/// signal the condition is tested only after the signal has been raised, so the condition must
/// read only state whose every change raises the signal (or wakes every sleeper).
///
/// A due time (game time) or a due frame makes the sleeper test its condition then too, so a
/// condition that also reads the clock needs no test every frame. A due frame also wakes the
/// sleeper at the first frame whose duration differs from the one before: a sequence that adds
/// up frame durations while it sleeps can then add what it slept through exactly.
struct Until {
  std::function<bool()> condition;
  WakeSignal* signal = nullptr;
  double due = std::numeric_limits<double>::infinity();
  int64_t dueFrame = -1;
};
/// Resume at the first test at which the condition no longer holds.
struct While {
  std::function<bool()> condition;
};
}  // namespace Wait

/// One thing a sequence waits for. Nested sequences are run inline by `Routine::Resume`, so a
/// driver only ever sees frames, timed waits, conditions and values.
struct Step {
  enum class Kind : uint8_t { Frame, Seconds, UnscaledSeconds, Until, Value, Sub };
  Kind kind = Kind::Frame;
  double seconds = 0;
  const void* valueType = nullptr;
  int value = 0;
  std::function<bool()> condition;
  WakeSignal* signal = nullptr;
  /// The due time and due frame of a condition (see Wait::Until).
  double due = std::numeric_limits<double>::infinity();
  int64_t dueFrame = -1;
  std::unique_ptr<Routine> sub;

  /// True when the step is a value of type T (an enum yielded with `co_yield`).
  template <class T>
  bool Is() const {
    return kind == Kind::Value && valueType == &ValueTag<T>::tag;
  }
  template <class T>
  T As() const {
    return static_cast<T>(value);
  }
  bool IsValue() const { return kind == Kind::Value; }
};

/// A step sequence. Lazily started: nothing runs until the first Resume. Move-only.
class Routine {
 public:
  struct promise_type {
    Step step;
    std::exception_ptr error;

    // Frames come and go by the hundred every move: they are kept on the thread's free lists.
    static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      block_pool::Release(frame, size);
    }

    Routine get_return_object() {
      return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    co::suspend_always yield_value(Wait::NextFrame) { return Set(Step::Kind::Frame); }
    co::suspend_always yield_value(std::nullptr_t) { return Set(Step::Kind::Frame); }
    co::suspend_always yield_value(Wait::Seconds w) {
      Set(Step::Kind::Seconds);
      step.seconds = w.seconds;
      return {};
    }
    co::suspend_always yield_value(Wait::UnscaledSeconds w) {
      Set(Step::Kind::UnscaledSeconds);
      step.seconds = w.seconds;
      return {};
    }
    co::suspend_always yield_value(Wait::Until w) {
      Set(Step::Kind::Until);
      step.condition = std::move(w.condition);
      step.signal = w.signal;
      step.due = w.due;
      step.dueFrame = w.dueFrame;
      return {};
    }
    co::suspend_always yield_value(Wait::While w) {
      Set(Step::Kind::Until);
      step.condition = [c = std::move(w.condition)] { return !c(); };
      return {};
    }
    co::suspend_always yield_value(Routine&& sub);
    /// Passes on a step taken from another sequence (drivers forward what they do not handle).
    co::suspend_always yield_value(Step&& forwarded) {
      step = std::move(forwarded);
      return {};
    }
    /// A plain number counts as one frame for drivers that do not interpret it.
    co::suspend_always yield_value(int number) {
      Set(Step::Kind::Value);
      step.valueType = &ValueTag<int>::tag;
      step.value = number;
      return {};
    }
    template <class E>
    requires std::is_enum_v<E> co::suspend_always yield_value(E value) {
      Set(Step::Kind::Value);
      step.valueType = &ValueTag<E>::tag;
      step.value = static_cast<int>(value);
      return {};
    }

   private:
    co::suspend_always Set(Step::Kind kind) {
      step.kind = kind;
      step.condition = nullptr;
      step.signal = nullptr;
      step.due = std::numeric_limits<double>::infinity();
      step.dueFrame = -1;
      return {};
    }
  };

  Routine() = default;
  explicit Routine(co::coroutine_handle<promise_type> h) : handle_(h) {}
  /// Nested sequences are held on the heap while they run; they come from the free lists too.
  static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
  static void operator delete(void* routine, std::size_t size) noexcept {
    block_pool::Release(routine, size);
  }
  Routine(Routine&& other) noexcept
      : handle_(std::exchange(other.handle_, {})), inner_(std::move(other.inner_)) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Runs to the next wait (nested sequences inline). False once the sequence has ended.
  /// An exception thrown inside the sequence leaves it ended and is rethrown here.
  bool Resume() {
    if (!handle_ || handle_.done()) return false;
    if (inner_) return ResumeNested();
    // The usual step: no nested sequence running, none started, no error.
    handle_.resume();
    auto& p = handle_.promise();
    if (p.error || p.step.kind == Step::Kind::Sub || handle_.done()) return Settle();
    return true;
  }
  /// The wait the sequence stopped at after a Resume that returned true.
  Step& current() { return inner_ ? inner_->current() : handle_.promise().step; }
  /// True when the sequence exists and has not ended.
  bool running() const;
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  /// Resume with a nested sequence running: runs it, then this one when it has ended.
  bool ResumeNested();
  /// After this sequence has been resumed: rethrows its error, starts a nested sequence it
  /// yielded, or tells that it ended.
  bool Settle();
  co::coroutine_handle<promise_type> handle_;
  std::unique_ptr<Routine> inner_;
};

inline co::suspend_always Routine::promise_type::yield_value(Routine&& sub) {
  Set(Step::Kind::Sub);
  step.sub = std::make_unique<Routine>(std::move(sub));
  return {};
}

/// A sequence with no steps.
Routine EmptyRoutine();

}  // namespace chipfall

namespace chipfall {

/// Runs `inner` step by step, passing its waits on; an exception inside it ends it and is
/// handed to `onError` instead of ending the caller.
Routine Catching(Routine inner, std::function<void(const std::exception&)> onError);

}  // namespace chipfall

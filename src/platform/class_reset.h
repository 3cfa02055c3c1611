// The registry of class-wide state: each class-wide fact registers how it goes back to its start
// value, next to its definition, and a new game world or a new play runs them all in order.
#pragma once

#include <string>
#include <vector>

namespace chipfall {

/// When a class-wide fact goes back to its start value.
enum class ResetWhen {
  /// With every new game world and when the world is torn down: the fact lives as long as the
  /// world's managers (the scheduler, the live objects, the current session, the profile).
  NewWorld,
  /// Also before every new play on a world that is kept (a playtest or a benchmark replaying
  /// seed after seed): the fact outlives a session in the game itself but must not carry from
  /// one play into the next, so that a play on a kept world equals the same seed on a new one.
  NewPlay,
};

/// Where a reset runs among the others; lower runs first, equal orders run by name. Step
/// sequences stop before the objects they point into go, objects go before the lists and
/// callbacks that still know them, the clocks go last.
namespace reset_order {
inline constexpr int kRoutines = 0;
inline constexpr int kLiveObjects = 100;
inline constexpr int kSceneObjects = 200;
inline constexpr int kCallbacks = 300;
inline constexpr int kFacts = 400;
inline constexpr int kClocks = 500;
}  // namespace reset_order

class ClassReset {
 public:
  using ResetFunction = void (*)();

  /// Registers a reset for as long as it lives: a namespace-scope object in the .cpp that
  /// defines the fact (that file is linked whenever the fact is used), or a local one in a test.
  class Registrar {
   public:
    Registrar(const char* name, ResetWhen when, int order, ResetFunction reset);
    ~Registrar();
    Registrar(const Registrar&) = delete;
    Registrar& operator=(const Registrar&) = delete;
  };

  /// Runs every registered reset (both kinds) on the calling thread, in order.
  static void NewWorld();
  /// Runs the resets registered as ResetWhen::NewPlay on the calling thread, in order.
  static void NewPlay();
  /// The names of the resets registered as `when`, in the order they run.
  static std::vector<std::string> Names(ResetWhen when);
};

}  // namespace chipfall

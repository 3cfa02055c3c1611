// The reaction family's bases: between-turn work of piece kinds and of pieces on the board.
#pragma once

#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "board/playing_mode.h"
#include "platform/routine.h"

namespace chipfall {

/// A between-turn reaction of a piece kind (ice spreading, a counting dynamite, …). Each kind
/// registers a maker once; every session gets fresh instances of the suitable ones.
class Reaction {
 public:
  using Maker = std::unique_ptr<Reaction> (*)();

  virtual ~Reaction() = default;
  /// Lower runs first.
  virtual int GetPriority() = 0;
  virtual ReactionType GetReactionType() = 0;
  virtual Routine React() = 0;
  /// Whether the reaction takes part in the current session.
  virtual bool IsSuitable() { return true; }

  /// One instance of every registered kind whose IsSuitable holds, by priority; kinds of equal
  /// priority keep their registration order, so every run of a seed sees the same order. The
  /// instances live until the next call on this thread.
  static std::vector<Reaction*> GetReactions();
  /// Registers a kind under its name (once; a second registration of the name is ignored).
  static void Register(const std::string& name, Maker maker);
  template <class T>
  static void Register(const std::string& name) {
    Register(name, [] { return std::unique_ptr<Reaction>(std::make_unique<T>()); });
  }
  /// Names of the registered kinds, in registration order.
  static std::vector<std::string> RegisteredNames();
};

/// A source of between-turn work registered by pieces during play.
class IReactionProvider {
 public:
  virtual ~IReactionProvider() = default;
  virtual std::function<Routine()> GetReactorLogic() = 0;
  virtual std::string KindName() const = 0;
  virtual void Serialize(pugi::xml_node element) {}
  virtual void Deserizalie(pugi::xml_node element) {}
};

}  // namespace chipfall

// The reaction family's bases: between-turn work of piece kinds and of pieces on the board.
#pragma once

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "board/playing_mode.h"
#include "platform/routine.h"

namespace chipfall {

/// A between-turn reaction of a piece kind (ice spreading, a counting dynamite, …).
class Reaction {
 public:
  virtual ~Reaction() = default;
  virtual ReactionType GetReactionType() = 0;
  virtual Routine React() = 0;
  /// Every reaction that takes part in this session, in order.
  static std::vector<Reaction*> GetReactions();
  /// Pieces register their reaction kinds here for the session.
  static inline thread_local std::vector<Reaction*> registered;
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

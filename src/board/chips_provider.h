// A reaction provider that drops chips of given templates onto the board every few turns.
#pragma once

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "board/reaction.h"
#include "framework/content.h"
#include "framework/ranges.h"
#include "platform/routine.h"

namespace chipfall {

/// Added to a session during play (SessionInfo::AddReaction); in each turn's reaction stage it
/// counts one turn down and, when the count runs out, delivers two chips and draws a new count.
class ChipsProvider : public IReactionProvider {
 public:
  /// An empty provider, as the saved-session restore makes one before it reads its state.
  ChipsProvider() = default;
  /// Keeps the ranges and a copy of the template list; the first count is drawn at once
  /// (URandom, both ends included).
  ChipsProvider(IntRange movesPeriod, IntRange chipsCount, std::vector<TemplateRef> chipTemplates);

  /// Turns left until the next delivery.
  int moves = 0;
  /// Turns between two deliveries, drawn anew after each.
  IntRange movesPeriod;
  /// How many chips AddChips delivers when asked for a negative count.
  IntRange chipsCount;
  /// What it delivers, one random template per chip.
  std::vector<TemplateRef> templates;

  static constexpr const char* kindName = "ChipsProvider";

  std::function<Routine()> GetReactorLogic() override;
  std::string KindName() const override { return kindName; }
  /// Attributes "moves", "period", "count" (range text) and "prefabs" (names joined by ",").
  void Serialize(pugi::xml_node element) override;
  /// Reads the attributes back; names that are no chip template (any more) are skipped.
  void Deserizalie(pugi::xml_node element) override;

  /// One turn: counts down; at the end of the count draws a new one and delivers two chips.
  Routine Reaction();
  /// Delivers `count` chips (a count drawn from chipsCount when negative), each into a random
  /// plain chip's slot, 0.1 s apart. Nothing without a template.
  Routine AddChips(int count);
};

}  // namespace chipfall

// A completion bonus that strikes one 3 × 3 square per leftover move, from the top right down.
#pragma once

#include <vector>

#include "board/complete_bonus.h"
#include "board/effect.h"
#include "board/level_rule.h"
#include "framework/content.h"
#include "platform/scheduler.h"

namespace chipfall {

class Slot;

class AirstrikeBonus : public CompleteBonus {
  CHIPFALL_LIVE_CLASS(AirstrikeBonus)
 public:
  /// Most strikes launched in one pass.
  int bombsCount = 8;
  /// The rocket flown to each slot; without one a strike lands `flightTime` after its launch.
  TemplateRef rocketEffect;
  /// Seconds from a launch to its strike when no rocket effect is set.
  static constexpr double flightTime = 0.5;
  /// Where a rocket starts, in slots from its target: above and to the right of the board.
  static constexpr float launchX = 4, launchY = 12;

  void Configure(Config& config) override;

  /// One pass: launches up to bombsCount strikes 0.1 s apart and waits for every one to land.
  Routine Logic() override;
  /// No move is left.
  bool IsComplete() override;

  /// A strike landing on a slot: burns a move, pushes the chips around, hits the slot and its
  /// eight neighbours and shows the points earned. Returns those points.
  static int Hit(Slot* slot);

 private:
  Routine Flight(Slot* slot);
  std::vector<TaskId> strikes_;
  std::vector<Ref<StrikeEffect>> rockets_;
};

}  // namespace chipfall

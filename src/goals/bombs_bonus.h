// The default completion bonus: leftover moves become bombs, then every bomb goes off.
#pragma once

#include <vector>

#include "board/complete_bonus.h"
#include "board/effect.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "framework/content.h"

namespace chipfall {

class Slot;

class BombsBonus : public CompleteBonus, public IDefault {
  CHIPFALL_LIVE_CLASS(BombsBonus)
 public:
  /// Most bombs made in one pass.
  int bombsCount = 8;
  /// Chip templates of the bombs to make, one picked at random per slot.
  std::vector<TemplateRef> bombTypes;
  /// The flight that carries each bomb from the moves counter to its slot (may be empty: the
  /// bombs appear at once).
  TemplateRef nodeEffect;
  /// Most passes that still run once every move is spent. Each pass sets off the bombs on the
  /// board, and the cascades after it may make new ones; on a board of few colours that chain
  /// can go on for minutes, so the level is won once this many such passes have run.
  int roundsAfterMoves = 20;

  /// Reads `bombsCount`, `roundsAfterMoves`, `nodeEffect` and `<bombTypes template=".."/>`
  /// children.
  void Configure(Config& config) override;

  /// One pass: up to bombsCount plain chips become bombs (a move each), then the bombs go off.
  Routine Logic() override;
  /// Nothing to do without bomb types; else once no move is left and either no bomb is on the
  /// board or `roundsAfterMoves` passes have run since the last move was spent.
  bool IsComplete() override;

 private:
  /// Sets off one live bomb at a time, 0.2 s apart, until none is left.
  Routine Detonate();
  /// Where the bomb flights start: the object tagged "MovesCounter".
  static float3 EmitterPosition();
  /// Slots waiting for their bomb.
  std::vector<Slot*> candidates_;
  /// The bomb flights of this pass.
  std::vector<Ref<StrikeEffect>> flights_;
  /// Passes begun with no move left.
  int roundsWithoutMoves_ = 0;
};

}  // namespace chipfall

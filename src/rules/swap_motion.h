// The animation of a swap: two chips trading places along opposite arcs, or one pulled onto the
// other, with a guard for chips or slots that go while they move.
#pragma once

#include <functional>

#include "board/slot.h"
#include "board/slot_content.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/vec.h"

namespace chipfall {

/// The chips of one swap and where they started. Every step ends early, leaving the chips where
/// they are, once a chip or a slot of the swap has gone; the caller then asks `Gone()`.
class SwapMotion {
 public:
  /// The chips of slots `a` and `b`, which trade places over `duration` seconds.
  SwapMotion(Slot* a, Slot* b, float duration);

  Ref<IChip> chipA, chipB;
  Ref<Slot> slotA, slotB;
  /// The slots' positions when the swap began.
  float3 posA, posB;

  /// A chip or a slot of the swap has gone (or is going).
  bool Gone() const;
  /// Chip A moves onto chip B's place while chip B stays (two bombs about to mix).
  Routine Merge();
  /// The chips trade places along opposite arcs.
  Routine Exchange();
  /// After Exchange: both run back along the arcs, the other way round, to their start.
  Routine Undo();
  /// The chips stand on each other's start and their slots hold each other's chip.
  void Land();
  /// After Land: each slot holds its own chip again.
  void Restore();

 private:
  /// One frame after another while the progress runs towards its end (`forward`: up to the
  /// duration; else down to 0): places the chips for the eased progress, then moves it on.
  Routine Animate(bool forward, std::function<void(float eased)> place);
  float duration_;
  /// Seconds of the animation so far; Undo runs it back from where Exchange left it.
  float progress_ = 0;
  /// Direction of the arcs' bulge: across the line between the two slots.
  float3 across_;
};

}  // namespace chipfall

// The line bombs: rays in the flagged directions, struck one distance per wave.
#pragma once

#include <functional>

#include <vector>

#include "board/hit_context.h"
#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "pieces/colored_piece.h"

namespace chipfall {

/// Template settings and blast shared by the coloured and the colourless line bomb.
class LineBombPattern {
 public:
  /// Half-width of each ray in slots: 0 gives a ray one slot wide, 1 three slots wide.
  int offset = 0;
  // The directions the bomb fires in.
  bool top = false;
  bool topRight = false;
  bool right = false;
  bool bottomRight = false;
  bool bottom = false;
  bool bottomLeft = false;
  bool left = false;
  bool topLeft = false;
  /// While set, the blast holds before its first wave (driven by the destroying animation).
  bool animating = false;

  /// Push on the chips around each ray cell: radius in board units, force.
  static constexpr float pushRadius = 3;
  static constexpr float pushForce = 13;
  /// Pause after each wave, seconds.
  static constexpr double waveDelay = 0.06;

  /// The flagged directions in the order Top, TopRight, Right, BottomRight, Bottom, BottomLeft,
  /// Left, TopLeft.
  std::vector<Side> Sides() const;
  /// Strikes `coord` moved by `offset` slots towards `offsetSide`, unless that cell was struck
  /// already; the cell is remembered in `hitted` even when it has no slot.
  static void Hit(int2 coord, int offset, Side offsetSide, std::vector<int2>& hitted,
                  const HitContextPtr& context);

 protected:
  void ConfigurePattern(Config& config);
  /// Turns a ray effect (an effect with sides) to the flagged directions; others stay as they are.
  void ArrangeRays(ILiveContent* effect) const;
  /// Every slot the blast from `center` covers, distinct, the bomb's own slot first.
  std::vector<Slot*> PlanGroup(int2 center, const area& bounds) const;
  /// One wave at distance `d`: drops the rays whose cell leaves `bounds`, visits the others'
  /// cells in side order; false once no ray is left.
  static bool Wave(int2 center, int d, const area& bounds, std::vector<Side>& rays,
                   const std::function<void(int2 cell, Side ray)>& visit);
  /// The destroying steps of a line bomb standing in `piece`.
  Routine Blast(IChip& piece);
  /// Where the rays run: the session's active area (the board's extent without a session).
  static area BlastArea();
};

class CrossBomb : public ColoredPiece<IChip>,
                  public IBomb,
                  public virtual IDestroyable,
                  public INeedToBeSetup,
                  public LineBombPattern {
  CHIPFALL_LIVE_CLASS(CrossBomb)
 public:
  void Configure(Config& config) override;
  void OnCreateDestroyingEffect(ILiveContent* effect) override { ArrangeRays(effect); }
  /// Hits its own slot without a context, which starts its destroying.
  void Explode() override;
  Routine Destroying() override { return Blast(*this); }
  int destroyReward() const override { return 3; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  /// Keeps a physical colour it already holds (a match sets it); else a random palette colour.
  void OnSetup(Slot* slot) override;
};

/// The colourless line bomb of the click rule.
class CrossGrayBomb : public IChip,
                      public IBomb,
                      public virtual IDestroyable,
                      public ILevelRuleExclusive,
                      public LineBombPattern {
  CHIPFALL_LIVE_CLASS(CrossGrayBomb)
 public:
  void Configure(Config& config) override;
  void OnCreateDestroyingEffect(ILiveContent* effect) override { ArrangeRays(effect); }
  /// Nothing to save: the bomb's settings come from its template.
  void Serialize(pugi::xml_node element) override {}
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override {}
  /// Hits its own slot without a context, which starts its destroying.
  void Explode() override;
  Routine Destroying() override { return Blast(*this); }
  int destroyReward() const override { return 3; }
  /// Belongs to click-rule levels only.
  bool IsCompatibleWith(LevelRule* rule) override;
};

}  // namespace chipfall

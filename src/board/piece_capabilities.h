// Capabilities a piece may have; the rules, goals and generators talk to pieces through them.
#pragma once

#include <vector>

#include "framework/grid.h"
#include "framework/item_color.h"
#include "platform/color.h"
#include "platform/routine.h"

namespace chipfall {

class Slot;
class IChip;
class LevelRule;
class ILevelGoal;
class LevelDesign;
struct SlotContent;
struct SlotSettings;

class IColored {
 public:
  virtual ~IColored() = default;
  virtual ItemColor color() const = 0;
  virtual void SetColor(ItemColor color) = 0;
};

class ILayered {
 public:
  virtual ~ILayered() = default;
  virtual int GetLayerCount() = 0;
  virtual int layer() const = 0;
  virtual void SetLayer(int layer) = 0;
  virtual void OnChangeLayer(int layer) = 0;
  virtual int destroyLayerReward() const = 0;
};

class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  /// The piece's own destroying steps, run by the common destroying sequence.
  virtual Routine Destroying() = 0;
  virtual int destroyReward() const = 0;
};

class IBomb : public virtual IDestroyable {
 public:
  virtual void Explode() = 0;
};

class IChip;
class IMixable {
 public:
  virtual ~IMixable() = default;
  virtual int GetMixingLogicPriority() = 0;
  /// The piece's mixing logic with the other chip of the swap (a step sequence).
  virtual Routine Mixing(IChip* secondChip) = 0;
};

/// Takes part in a board shuffle.
class IShuffled {
 public:
  virtual ~IShuffled() = default;
};

/// Covers several slots.
class IBigObject {
 public:
  virtual ~IBigObject() = default;
  virtual std::vector<Slot*>& GetSlots() = 0;
  virtual void BigSetup(Slot* anchor) = 0;
  virtual std::vector<int2> Shape() = 0;
  virtual Color GetEditorColor() { return Color{1, 1, 1, 1}; }
};

class IGoalExclusive {
 public:
  virtual ~IGoalExclusive() = default;
  virtual bool IsCompatibleWithGoal(ILevelGoal* goal) = 0;
};

class ILevelRuleExclusive {
 public:
  virtual ~ILevelRuleExclusive() = default;
  virtual bool IsCompatibleWith(LevelRule* rule) = 0;
};

/// Marks the default one among alternatives.
class IDefault {
 public:
  virtual ~IDefault() = default;
};

/// The default content of a slot that needs one (new chips).
class IDefaultSlotContent {
 public:
  virtual ~IDefaultSlotContent() = default;
  virtual bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) = 0;
};

/// Reads its settings when placed: from its level entry, or from defaults when made in play.
class INeedToBeSetup {
 public:
  virtual ~INeedToBeSetup() = default;
  virtual void OnSetupByContentInfo(Slot* slot, SlotContent& info) = 0;
  virtual void OnSetup(Slot* slot) = 0;
};

class IGenerated {
 public:
  virtual ~IGenerated() = default;
};
class IGeneratedWithProbability : public virtual IGenerated {};
class IGeneratedWithCondition : public virtual IGenerated {
 public:
  virtual bool GenerationCondition() = 0;
};

}  // namespace chipfall

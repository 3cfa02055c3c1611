// A board cell: its chip, block and modifiers, its neighbours and where its chips fall.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/hit_context.h"
#include "board/slot_content.h"
#include "framework/cached_cast.h"
#include "framework/grid.h"

namespace chipfall {

class Slot;

/// Slots by coordinate, kept in insertion order (the order every walk over the board uses).
class SlotMap {
 public:
  void Add(Slot* slot);
  void Clear();
  Slot* Get(int2 p) const;
  bool Contains(int2 p) const { return Get(p) != nullptr; }
  const std::vector<Slot*>& order() const { return order_; }
  size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  auto begin() const { return order_.begin(); }
  auto end() const { return order_.end(); }
  /// The smallest rectangle of cells holding every slot added: its lowest cell and its size.
  int2 origin() const { return origin_; }
  int2 extent() const { return size_; }

 private:
  void Grow(int2 p);
  std::vector<Slot*> order_;
  std::vector<Slot*> grid_;
  int2 origin_{0, 0};
  int2 size_{0, 0};
};

class Slot : public ILiveContent {
  CHIPFALL_LIVE_CLASS(Slot)
 public:
  Slot();
  Slot(const Slot& o);

  int2 position;
  /// Neighbour in each of the eight directions (index = Side value); none across a wall.
  std::array<Slot*, 8> nearSlot{};
  IBlock* block = nullptr;
  IChip* _chip = nullptr;
  std::vector<ISlotModifier*> modifiers;
  bool isPressed = false;
  /// Directions in which a chip may leave under gravity, with the slot it lands in.
  std::vector<std::pair<Side, Slot*>> falling;
  /// Gravity acts in this slot.
  bool gravity = true;
  bool isActiveSlot = false;
  ContentAnimator slotAnimator;

  /// Every slot of the current board.
  static SlotMap& all();
  /// The slots inside the active area.
  static SlotMap& allActive();
  /// The smallest rectangle of cells holding every active slot: its lowest cell and its size
  /// (0 by 0 without active slots). Move searches lay their grids over it.
  struct CellRect {
    int2 origin;
    int2 size;
  };
  static CellRect ActiveRect();
  /// When set and not empty, only these slots accept player input.
  static inline thread_local std::optional<std::vector<int2>> interactive;

  int x() const { return position.x; }
  int y() const { return position.y; }
  Slot* operator[](Side side) const { return side == Side::Null ? nullptr : nearSlot[int(side)]; }
  IChip* chip() const { return _chip; }
  /// Moves a chip here (falls, swaps): detaches it from its old slot, keeps its world position.
  void SetChip(IChip* chip);
  ItemColor color();
  std::vector<ISlotContent*> Content() const;
  ISlotContent* GetCurrentContent() const {
    if (block) return block;
    return _chip;
  }

  static Slot* HasSlot(int2 p) { return all().Get(p); }
  static Slot* HasSlot(int x, int y) { return all().Get({x, y}); }
  static bool IsInteractive(const Slot* slot);

  void AttachContent(ISlotContent* piece);
  void DetachContent(ISlotContent* piece);
  bool CheckModifier(const std::function<bool(ISlotModifier*)>& condition) const;
  ISlotModifier* GetModifier(const std::function<bool(ISlotModifier*)>& condition) const;
  template <class T>
  T* GetModifier() const {
    for (auto* m : modifiers)
      if (auto* t = CachedCast<T>(m)) return t;
    return nullptr;
  }

  int Hit(const HitContextPtr& context);
  int HitAndScore(const HitContextPtr& context = nullptr);
  void OnPress();
  void OnUnpress();
  void Highlight();
  void Unlight();
  void Repaint(ItemColor color);

  /// Hands this slot's chip to the slot below when it may fall; true when it did.
  bool GravityReaction();
  /// GravityReaction would hand the chip on now (asks without choosing a target).
  bool CanHandOver() const;
  /// Wakes the chips whose falling may depend on this slot's content: its own, its
  /// neighbours' and those of the slots that fall into it. Called whenever the content changes.
  void WakeChipsAround() const;
  /// The falling map's target in a direction, or none.
  Slot* FallingTarget(Side side) const;
  void SetFallingDirections(std::initializer_list<Side> sides);
  void ClearFalling();
  void AddFallingDirection(Side side);

  void Initialize() override;
  void Configure(Config& config) override;
  void CulculateFallingSlot();

  /// Neighbours, falling targets, active slots, chip motion set-up; clears `interactive`.
  static void InitializeAll();
  static void CalculateActiveSlots();

 private:
  /// The chip may leave now, wherever it goes; the part of the hand-over that draws nothing.
  bool MayHandOver() const;
  /// The slots with this one among their falling targets.
  const std::vector<Slot*>& FallingSources() const;
  /// The falling map changed: sources are rebuilt and sleeping chips test again.
  static void FallingChanged();
  mutable std::vector<Slot*> fallingSources_;
  mutable uint64_t sourcesVersion_ = 0;
};

}  // namespace chipfall

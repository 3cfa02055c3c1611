// The chains a player of the chain rule could draw on the current board, for bots and hints.
#include "rules/chain_moves.h"

#include <algorithm>
#include <array>

#include "board/piece_capabilities.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/cached_cast.h"
#include "framework/grid.h"

namespace chipfall {
namespace {

/// The joinable colour of every active slot on a grid (Uncolored where no chain may pass) and
/// its straight neighbours as the slots link them (a wall parts two slots), so the walks below
/// read plain cells instead of slots and their contents.
class ChainGrid {
 public:
  ChainGrid() {
    const SlotMap& active = Slot::allActive();
    if (active.empty()) return;
    const Slot::CellRect rect = Slot::ActiveRect();
    origin_ = rect.origin;
    size_ = rect.size;
    cells_.assign(static_cast<size_t>(size_.x) * size_.y, ItemColor::Uncolored);
    near_.assign(cells_.size(), {-1, -1, -1, -1});
    layers_.assign(cells_.size(), 0);
    plain_.assign(cells_.size(), 0);
    for (Slot* s : active) {
      int i = Index(s->position);
      ItemColor k = s->color();
      if (ItemColorUtils::IsMatchableColor(k) && Slot::IsInteractive(s)) cells_[i] = k;
      if (s->block) {
        if (ILayered* l = s->block->layered()) layers_[i] = l->layer();
      } else if (IChip* c = s->chip(); c && CachedCast<IDefaultSlotContent>(c)) {
        plain_[i] = 1;
      }
      order_.push_back(i);
      for (int d = 0; d < 4; ++d)
        if (Slot* n = (*s)[Utils::straightSides[d]]; n && n->isActiveSlot)
          near_[i][d] = Index(n->position);
    }
  }
  int count() const { return static_cast<int>(cells_.size()); }
  ItemColor At(int i) const { return cells_[i]; }
  const std::vector<int>& order() const { return order_; }
  int2 Position(int i) const { return {origin_.x + i % size_.x, origin_.y + i / size_.x}; }
  /// The straight neighbours of cell i (right, top, left, bottom), -1 where there is none.
  const std::array<int, 4>& Near(int i) const { return near_[i]; }
  /// Layers of the block in cell i that a chain wears down (a lock), else 0.
  int Layers(int i) const { return layers_[i]; }
  /// Cell i holds a plain chip: each one in a chain is a layer off every lock in it.
  bool Plain(int i) const { return plain_[i] != 0; }

 private:
  int Index(int2 p) const { return (p.y - origin_.y) * size_.x + (p.x - origin_.x); }
  int2 origin_{0, 0};
  int2 size_{0, 0};
  std::vector<ItemColor> cells_;
  std::vector<std::array<int, 4>> near_;
  std::vector<int> layers_;
  std::vector<char> plain_;
  std::vector<int> order_;
};

/// What a lock layer a chain takes off is worth to a move, in chips.
constexpr int kLockLayerValue = 3;

/// A cell joins a chain of colour k: its own colour, or universal (a universal chain takes
/// only universal cells: a coloured one would give it that colour, which the colour's own
/// groups already cover).
bool Joins(ItemColor cell, ItemColor k) {
  if (!ItemColorUtils::IsMatchableColor(cell)) return false;
  return cell == k || (ItemColorUtils::IsUniversalColor(cell) && k != ItemColor::Uncolored);
}

}  // namespace

std::vector<ChainMove> FindChainMoves(int maxStackSize) {
  std::vector<ChainMove> moves;
  ChainGrid grid;
  const int n = grid.count();
  if (n == 0) return moves;
  // The group id of every cell for the colour being searched (-1: none yet); universal cells
  // belong to a group of every colour, so the ids start again for each colour.
  std::vector<int> group(n, -1);
  std::vector<char> taken(n, 0);
  std::vector<int> members, path, best, starts;
  std::array<ItemColor, 7> searched{};
  std::copy(ItemColorUtils::physiscalColors.begin(), ItemColorUtils::physiscalColors.end(),
            searched.begin());
  searched[6] = ItemColor::Universal;
  auto degree = [&](int c) {
    int d = 0;
    for (int nb : grid.Near(c))
      if (nb >= 0 && group[nb] == group[c] && !taken[nb]) ++d;
    return d;
  };
  for (ItemColor k : searched) {
    const bool universal = ItemColorUtils::IsUniversalColor(k);
    // What a long chain of this colour marks: its colour, or every coloured piece.
    int ofColour = 0;
    for (int i = 0; i < n; ++i)
      if (grid.At(i) == k || (universal && ItemColorUtils::IsPhysicalColor(grid.At(i)))) ++ofColour;
    if (!universal && ofColour == 0) continue;
    std::fill(group.begin(), group.end(), -1);
    int groupId = 0;
    for (int first : grid.order()) {
      if (group[first] >= 0 || !Joins(grid.At(first), k)) continue;
      // The group: a flood over straight neighbours that join colour k.
      members.assign(1, first);
      group[first] = groupId;
      bool hasColour = grid.At(first) == k;
      for (size_t m = 0; m < members.size(); ++m)
        for (int nb : grid.Near(members[m]))
          if (nb >= 0 && group[nb] < 0 && Joins(grid.At(nb), k)) {
            group[nb] = groupId;
            members.push_back(nb);
            hasColour = hasColour || grid.At(nb) == k;
          }
      ++groupId;
      if (members.size() < 2 || !hasColour) continue;
      // A long path through the group: from its ends, always on to the neighbour with the
      // fewest ways on, so the walk leaves no corner behind that it could have taken.
      int minDegree = 5;
      for (int c : members) minDegree = std::min(minDegree, degree(c));
      starts.clear();
      for (int c : members)
        if (degree(c) == minDegree && starts.size() < 6) starts.push_back(c);
      best.clear();
      for (int s : starts) {
        path.assign(1, s);
        taken[s] = 1;
        for (;;) {
          int next = -1, nextDegree = 5;
          for (int nb : grid.Near(path.back())) {
            if (nb < 0 || group[nb] != group[s] || taken[nb]) continue;
            int d = degree(nb);
            if (d < nextDegree) {
              next = nb;
              nextDegree = d;
            }
          }
          if (next < 0) break;
          taken[next] = 1;
          path.push_back(next);
        }
        for (int c : path) taken[c] = 0;
        if (path.size() > best.size()) best = path;
        if (best.size() == members.size()) break;
      }
      ChainMove move;
      move.color = k;
      for (int c : best) move.slots.push_back(grid.Position(c));
      const int length = static_cast<int>(best.size());
      int plain = 0;
      for (int c : best) plain += grid.Plain(c);
      move.potencial = length;
      // A lock is what its level asks for: each layer off counts as much as a few chips.
      for (int c : best) move.potencial += kLockLayerValue * std::min(grid.Layers(c), plain);
      if (length >= maxStackSize) {
        int universals = 0;
        for (int c : best)
          if (ItemColorUtils::IsUniversalColor(grid.At(c))) ++universals;
        move.potencial = std::max(length, ofColour + universals);
      }
      moves.push_back(std::move(move));
    }
  }
  return moves;
}

}  // namespace chipfall

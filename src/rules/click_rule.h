// The click rule: a tap destroys the connected group of one colour, big groups leave a bomb,
// tapped bombs go off or mix with a neighbour.
#pragma once

#include <string>
#include <vector>

#include "board/bomb_mix.h"
#include "board/level_rule.h"
#include "board/slot_content.h"
#include "framework/content.h"
#include "platform/scene_object.h"

namespace chipfall {

class Slot;
class IChip;

class MatchClickRule : public LevelRule {
  CHIPFALL_LIVE_CLASS(MatchClickRule)
 public:
  /// One row of the bomb table: the shape a tapped group needs to leave this bomb.
  struct Combination {
    TemplateRef bomb;
    /// Least number of pieces in the group.
    int minCount = 4;
    /// Least vertical extent (top row index minus bottom row index).
    int minVCount = 1;
    /// Least horizontal extent (rightmost column index minus leftmost).
    int minHCount = 1;
    /// Picture shown on the pieces of a group that would yield this bomb.
    std::string helper;
    /// Required orientation when the two extents' minimums differ: true for a group at least
    /// as tall as it is wide, false for one wider than tall.
    bool vert = false;
    /// Where the row was read ("FILE:LINE"; empty when made in code).
    std::string where;

    bool IsSuitable(const std::vector<ISlotContent*>& content) const;
    /// The same test on the slots of a group.
    bool IsSuitable(const std::vector<Slot*>& slots) const;
  };

  /// A piece that shows a helper picture, and the picture.
  struct Helper {
    Ref<ISlotContent> piece;
    std::string picture;
  };

  std::vector<Combination> combinations;
  std::vector<BombMix> bombMixes;
  /// A bomb mix was made this turn (for the "Mix" feedback).
  bool mixTrick = false;
  /// A tap's sequence is running.
  bool matching = false;

  void Configure(Config& config) override;
  void CheckTemplate(std::vector<std::string>& problems) const override;
  Routine SessionModes(PlayingMode mode) override;
  void Control(bool isBegan, bool isPress, bool isOverUI, float2 point) override;
  /// Two matching straight neighbours, or a bomb on the board.
  bool IsThereAnyMoves() override;
  bool IsThereAnySolutions() override { return false; }
  std::vector<ItemColor> ColorGeneration(const std::vector<ItemColor>& colors,
                                         const std::map<Side, ItemColor>& nears,
                                         GenerationType type) override;

  /// The tap's step sequence: a group tap, a bomb tap or a bomb mix.
  Routine Match(Slot* slot);
  /// Appends to `all` the group of `first` (a depth-first flood fill over straight
  /// neighbours whose colour matches the piece each is reached from).
  static std::vector<Slot*> Matcher(std::vector<Slot*> all, Slot* first);
  /// Every group of two or more slots, in the order of the active slots.
  std::vector<std::vector<Slot*>> FindMoves() const;
  /// The first row of the table the group fits, or none.
  const Combination* CombinationFor(const std::vector<Slot*>& group) const;
  /// The mix a tap on the bomb in `slot` would make, and the neighbour it would mix with.
  const BombMix* MixAt(Slot* slot, IChip** partner = nullptr) const;

  void ShowHelpers();
  void HideHelpers();
  void ShowHelper(ISlotContent* chip, const std::string& texture);
  /// The helper picture a piece shows, or none.
  const std::string* HelperOf(const ISlotContent* piece) const;
  const std::vector<Helper>& helpers() const { return helpers_; }

 private:
  Routine GroupTap(Slot* slot, std::vector<Slot*> area);
  Routine BombTap(Slot* slot);
  Routine MixTap(const BombMix& mix, IChip* first, IChip* second);
  std::vector<Helper> helpers_;
};

}  // namespace chipfall

// The swap rule: matches of three or more, bombs from the combination table, moves, hints and
// the player's swap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/bomb_mix.h"
#include "board/level_rule.h"
#include "board/slot_content.h"
#include "framework/content.h"

namespace chipfall {

class Slot;
class IChip;
class SessionInfo;
class SwapMotion;

class MatchThreeSwapRule : public LevelRule {
  CHIPFALL_LIVE_CLASS(MatchThreeSwapRule)
 public:
  /// One row of the bomb table.
  struct Combination {
    enum class Type : int32_t {
      Horizontal = 0,
      Vertical = 1,
      Cross = 2,
      Square = 3,
      Lined = 4,
      Any = 5
    };
    TemplateRef bomb;
    Type type = Type::Any;
    int minCount = 4;
    bool horizontal() const { return type == Type::Horizontal || type == Type::Cross; }
    bool vertical() const { return type == Type::Vertical || type == Type::Cross; }
    bool square() const { return type == Type::Square; }
  };

  /// One match found around one slot.
  struct Solution {
    int count = 0;
    int potential = 0;
    ItemColor color = ItemColor::Unknown;
    std::vector<ISlotContent*> contents;
    const Template* bomb = nullptr;
    Slot* bombSlot = nullptr;
    int x = 0, y = 0;
    bool vertical = false, horizontal = false, square = false;

    /// The slot that receives the bomb (and that the matched chips are pulled to).
    Slot* GetCenteredSlot(const std::function<bool(ISlotContent*)>& condition = {}) const;
  };

  /// One possible swap.
  struct Move {
    int2 from, to;
    Solution solution;
    int potencial = 0;
  };

  std::vector<Combination> combinations;
  std::vector<BombMix> bombMixes;
  /// 2×2 squares count as matches.
  bool squares = true;
  /// Seconds a swap animation takes.
  float swap_duration = 0.2f;
  /// Seconds of an unbroken Wait before a hint; 0 or less disables hints.
  float hint_delay = 10;
  /// Matches and mixes resolved since the turn began.
  int matchTrick = 0;
  bool mixTrick = false;

  float2 startPoint;
  Slot* pressedSlot = nullptr;
  bool swaping = false;
  /// The two slots of the last kept swap, in swap order.
  static inline thread_local std::vector<Slot*> lastSwaped;

  void Configure(Config& config) override;
  Routine SessionModes(PlayingMode mode) override;
  void Control(bool isBegan, bool isPress, bool isOverUI, float2 point) override;
  bool IsThereAnyMoves() override;
  bool IsThereAnySolutions() override;
  void CheckTemplate(std::vector<std::string>& problems) const override;
  /// Saves the matches counted this turn: a session saved at the end of a turn awards their
  /// feedback bonus when it resumes, as it would have without the save.
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element) override;
  std::vector<ItemColor> ColorGeneration(const std::vector<ItemColor>& colors,
                                         const std::map<Side, ItemColor>& nears,
                                         GenerationType type) override;

  /// The match centred on a slot, if any.
  bool MatchAnaliz(Slot* slot, Solution& out) const;
  std::vector<Solution> FindSolutions() const;
  Routine MatchSolutions(std::vector<Solution> solutions);
  /// Every legal swap with its value, in search order. With `withSolutions` false the moves'
  /// solutions stay empty (the bots need only the swap and its value, and skip the analysis).
  std::vector<Move> FindMoves(bool withSolutions = true);
  /// Exchanges the chips of the move's two slots; twice restores the board.
  void AnalizSwap(const Move& move);
  Routine ShowHint();
  void SwapByPlayer(Slot* slot, Side side);
  /// The player's swap of two neighbouring chips: animated, kept when it makes a match or a
  /// mix, else animated back.
  Routine SwapByPlayerRoutine(Slot* a, Slot* b);
  const BombMix* FindMix(const IChip* a, const IChip* b) const;
  // FindMix in two steps, for searches that meet the same templates again and again: a
  // chip's place among the mixing templates (-1 for none; only for a chip with a template),
  // then the mix of two places. The table is made ready by EnsureMixTable.
  void EnsureMixTable() const;
  long MixId(const IChip* c) const;
  const BombMix* MixOf(long i, long j) const;

 public:
  bool CanAutoPlay() const override { return true; }
  /// The move of the greatest potential, after a shuffle when the board has none.
  bool ChooseAutoMove() override;
  /// Swaps the chosen move's chips as the player would.
  Routine AutoPlay() override;

 protected:
 private:
  /// The move ChooseAutoMove chose, for AutoPlay.
  Slot* autoFrom_ = nullptr;
  Slot* autoTo_ = nullptr;
  /// Number of contents of the match centred on a slot (0 for none), without building it.
  int MatchPotential(Slot* slot) const;
  bool Fits(const Combination& row, const Solution& s) const;
  template <class Visit>
  bool ForEachMove(Visit&& visit);
  mutable std::vector<const Template*> mixingTemplates_;
  /// For two of those templates (by their places in the list), the first entry that pairs
  /// them, or -1.
  mutable std::vector<int> mixingTable_;
  mutable uint64_t mixingGeneration_ = 0;
  mutable size_t mixingEntries_ = 0;
  // The steps of the player's swap.
  /// The session plays, has moves left, no swap runs, and both slots hold interactive chips.
  bool CanSwapByPlayer(const SessionInfo* session, Slot* a, Slot* b) const;
  /// The swapped bombs become their mix piece; waits until the mix has gone.
  Routine MixSwapped(const BombMix& mix, SwapMotion& motion);
  /// The exchanged chips make a match at either slot.
  bool SwapMatches(Slot* a, Slot* b) const;
  /// Counts the move and hands the board to the matching.
  void KeepSwap(SessionInfo& session, Slot* a, Slot* b);
};

}  // namespace chipfall

// One thing the player does on the board, as the headless driver, the bots, the move lists and
// the traces share it: a swap, a drawn chain, a tap, or a booster used.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/grid.h"

namespace chipfall {

/// Two neighbouring pieces swapped: the slot pressed and the side dragged to.
struct SwapAction {
  int2 from;
  Side side = Side::Null;
  bool operator==(const SwapAction&) const = default;
};

/// A chain drawn through slots, in drawing order, and released on the last one.
struct ChainAction {
  std::vector<int2> slots;
  bool operator==(const ChainAction&) const = default;
};

/// A tap (press and release) on one slot.
struct TapAction {
  int2 slot;
  bool operator==(const TapAction&) const = default;
};

/// A booster used, named by its inventory item ("glove", "extramoves"), with the slot the
/// player picks for it when it asks for one.
struct BoosterAction {
  std::string booster;
  std::optional<int2> target;
  bool operator==(const BoosterAction&) const = default;
};

using PlayerAction = std::variant<SwapAction, ChainAction, TapAction, BoosterAction>;

/// What became of an action played on the board.
enum class ActionOutcome {
  /// The rule took it and spent a move; the turn has played out.
  Kept,
  /// The rule did not take it (no match, a chain that does not fit): no move spent.
  Refused,
  /// A slot it names is not on the board.
  OffBoard,
  /// The level ended with it, or had ended before it.
  Ended,
  /// This level's rule (or the game) has no such action.
  Unsupported,
};

/// The action kind's name as the syntax writes it: "swap", "chain", "tap", "booster".
const char* ActionKindName(const PlayerAction& action);

/// The action in the move-list syntax: "x,y,dir", "chain:x,y/x,y/...", "tap:x,y",
/// "booster:NAME" or "booster:NAME@x,y". Parsing the text gives the action back.
std::string ActionText(const PlayerAction& action);

/// The action of one move-list token; none with the reason in `error`.
std::optional<PlayerAction> ParseAction(const std::string& token, std::string* error);

/// The word a trace writes for an outcome. A swap that ends the level was kept, so Ended is
/// written "kept".
const char* ActionOutcomeName(ActionOutcome outcome);

/// Why an action that was played is reported as a problem ("not a legal swap", "off the
/// board", "not supported by this level's rule"); none when it was kept or ended the level.
const char* ActionProblem(const PlayerAction& action, ActionOutcome outcome);

/// "right", "up", "left", "down" ("?" for other sides).
const char* MoveDirectionName(Side side);

/// A booster a booster action can name: its inventory item's name, and whether the player picks
/// a slot for it.
struct ActionBooster {
  const char* name;
  bool takesTarget;
};
inline constexpr std::array<ActionBooster, 7> kActionBoosters{{
    {"extramoves", false},
    {"paint", false},
    {"pearl", false},
    {"surprise", false},
    {"glove", true},
    {"firework", true},
    {"tornado", true},
}};

}  // namespace chipfall

// The move-list syntax of player actions: parsing and printing.
#include "app/player_action.h"

#include <sstream>

#include "framework/xml_config.h"

namespace chipfall {
namespace {

// Inherits from several lambdas and merges their call operators into one overload set, so
// std::visit picks the lambda that matches the type the variant holds.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Deduction guide: lets `Overloaded{...}` take its base types from the lambdas, whose types cannot
// be written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

/// The parts between separators; `keepLast` keeps an empty last part ("1,2," is not "1,2").
/// Swaps drop it, as they always have.
std::vector<std::string> Split(const std::string& text, char separator, bool keepLast = true) {
  std::vector<std::string> parts;
  std::stringstream ss(text);
  std::string part;
  while (std::getline(ss, part, separator)) parts.push_back(part);
  // std::getline reports no empty part after a final separator, so it is added here. Empty text
  // gives no parts at all.
  if (keepLast && !text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

/// "x,y" as a slot.
std::optional<int2> ParseSlot(const std::string& text) {
  // Checks the form only: exactly two integers. Whether the slot lies on a board is not known
  // here; that comes out later as OffBoard.
  auto parts = Split(text, ',');
  int x, y;
  if (parts.size() != 2 || !ParseIntText(parts[0], x) || !ParseIntText(parts[1], y))
    return std::nullopt;
  return int2{x, y};
}

std::string SlotText(int2 slot) {
  return std::to_string(slot.x) + "," + std::to_string(slot.y);
}

std::optional<PlayerAction> ParseSwap(const std::string& token, std::string* error) {
  // With the empty last part dropped, "1,2,up," reads the same as "1,2,up".
  auto parts = Split(token, ',', false);
  int x, y;
  if (parts.size() != 3 || !ParseIntText(parts[0], x) || !ParseIntText(parts[1], y)) {
    *error = "not of the form x,y,dir";
    return std::nullopt;
  }
  const std::string& d = parts[2];
  // These words must match those of MoveDirectionName, or the text ActionText writes for a swap
  // would not parse back. Side::Null marks a word that matched none.
  Side side = d == "right"  ? Side::Right
              : d == "up"   ? Side::Top
              : d == "left" ? Side::Left
              : d == "down" ? Side::Bottom
                            : Side::Null;
  if (side == Side::Null) {
    *error = "the direction \"" + d + "\" is not right, up, left or down";
    return std::nullopt;
  }
  return SwapAction{{x, y}, side};
}

std::optional<PlayerAction> ParseChain(const std::string& body, std::string* error) {
  ChainAction chain;
  auto parts = Split(body, '/');
  // Stops at the first bad slot and counts from 1 in the message: "1,2/3,4/" has an empty third
  // part, so slot 3 is blamed.
  for (size_t i = 0; i < parts.size(); ++i) {
    auto slot = ParseSlot(parts[i]);
    if (!slot) {
      *error = "slot " + std::to_string(i + 1) + " of the chain, \"" + parts[i] +
               "\", is not of the form x,y";
      return std::nullopt;
    }
    chain.slots.push_back(*slot);
  }
  // An empty body skips the loop and is caught here. Repeated or distant slots pass, as only the
  // form and the length are checked.
  if (chain.slots.size() < 2) {
    *error = "a chain goes through two or more slots: chain:x,y/x,y/...";
    return std::nullopt;
  }
  return chain;
}

std::optional<PlayerAction> ParseTap(const std::string& body, std::string* error) {
  auto slot = ParseSlot(body);
  if (!slot) {
    *error = "a tap is of the form tap:x,y";
    return std::nullopt;
  }
  return TapAction{*slot};
}

std::optional<PlayerAction> ParseBooster(const std::string& body, std::string* error) {
  // Without an "@" the position is npos, and substr then takes the whole body as the name.
  // "glove@3,4" splits at 5 into "glove" and the slot 3,4.
  size_t at = body.find('@');
  BoosterAction b;
  b.booster = body.substr(0, at);
  const ActionBooster* kind = nullptr;
  for (const ActionBooster& k : kActionBoosters)
    if (b.booster == k.name) kind = &k;
  if (!kind) {
    std::string names;
    for (const ActionBooster& k : kActionBoosters)
      names += std::string(names.empty() ? "" : ", ") + k.name;
    *error = "there is no booster \"" + b.booster + "\" (" + names + ")";
    return std::nullopt;
  }
  // An "@" with nothing after it is an error for every booster: "paint@" is reported as a bad
  // target, before the check on whether paint takes one.
  if (at != std::string::npos) {
    b.target = ParseSlot(body.substr(at + 1));
    if (!b.target) {
      *error = "the target \"" + body.substr(at + 1) + "\" is not of the form x,y";
      return std::nullopt;
    }
  }
  // From here a target is either absent or well formed, and it must agree with the booster's entry
  // in kActionBoosters.
  if (kind->takesTarget && !b.target) {
    *error = "the " + b.booster + " needs a target slot: booster:" + b.booster + "@x,y";
    return std::nullopt;
  }
  if (!kind->takesTarget && b.target) {
    *error = "the " + b.booster + " takes no target slot: booster:" + b.booster;
    return std::nullopt;
  }
  return b;
}

}  // namespace

const char* ActionKindName(const PlayerAction& action) {
  // Each alternative of PlayerAction needs its lambda here; a new action kind does not compile
  // until it has one.
  return std::visit(
      Overloaded{[](const SwapAction&) { return "swap"; },
                 [](const ChainAction&) { return "chain"; }, [](const TapAction&) { return "tap"; },
                 [](const BoosterAction&) { return "booster"; }},
      action);
}

std::string ActionText(const PlayerAction& action) {
  return std::visit(Overloaded{[](const SwapAction& s) {
                                 // A swap is written without a kind prefix, which is how
                                 // ParseAction recognises it. A side outside the four directions
                                 // prints as "?", which ParseSwap refuses.
                                 return SlotText(s.from) + "," + MoveDirectionName(s.side);
                               },
                               [](const ChainAction& c) {
                                 std::string out = "chain:";
                                 for (size_t i = 0; i < c.slots.size(); ++i)
                                   out += (i ? "/" : "") + SlotText(c.slots[i]);
                                 return out;
                               },
                               [](const TapAction& t) { return "tap:" + SlotText(t.slot); },
                               [](const BoosterAction& b) {
                                 std::string out = "booster:" + b.booster;
                                 if (b.target) out += "@" + SlotText(*b.target);
                                 return out;
                               }},
                    action);
}

std::optional<PlayerAction> ParseAction(const std::string& token, std::string* error) {
  std::string ignored;
  // A null `error` is pointed at a local string, so the parsers below can write their reason
  // without testing it.
  if (!error) error = &ignored;
  size_t colon = token.find(':');
  // No colon means a swap; otherwise the text before the first colon picks the parser, and the
  // rest is its body.
  if (colon == std::string::npos) return ParseSwap(token, error);
  std::string kind = token.substr(0, colon), body = token.substr(colon + 1);
  if (kind == "chain") return ParseChain(body, error);
  if (kind == "tap") return ParseTap(body, error);
  if (kind == "booster") return ParseBooster(body, error);
  *error = "there is no action \"" + kind +
           "\" (x,y,dir, chain:x,y/x,y/..., tap:x,y, booster:NAME or booster:NAME@x,y)";
  return std::nullopt;
}

const char* ActionOutcomeName(ActionOutcome outcome) {
  switch (outcome) {
    case ActionOutcome::Kept:
    case ActionOutcome::Ended:
      return "kept";
    case ActionOutcome::Refused:
      return "refused";
    case ActionOutcome::OffBoard:
      return "off-board";
    case ActionOutcome::Unsupported:
      return "unsupported";
  }
  // Reached only by a value that is none of the enumerators. The switch has no default, so
  // compilers can warn when a new outcome is not handled.
  return "?";
}

// Returns null for Kept and Ended, so test the result before printing it. The texts are string
// literals and need no freeing.
const char* ActionProblem(const PlayerAction& action, ActionOutcome outcome) {
  switch (outcome) {
    case ActionOutcome::Kept:
    case ActionOutcome::Ended:
      return nullptr;
    case ActionOutcome::OffBoard:
      return "off the board";
    case ActionOutcome::Unsupported:
      return "not supported by this level's rule";
    case ActionOutcome::Refused:
      // Only a refusal is worded by the kind of action, so it alone goes on to the visit below.
      break;
  }
  return std::visit(Overloaded{[](const SwapAction&) { return "not a legal swap"; },
                               [](const ChainAction&) { return "not a chain the board takes"; },
                               [](const TapAction&) { return "nothing to tap there"; },
                               [](const BoosterAction&) { return "the booster cannot be used"; }},
                    action);
}

const char* MoveDirectionName(Side s) {
  switch (s) {
    case Side::Right:
      return "right";
    case Side::Top:
      return "up";
    case Side::Left:
      return "left";
    case Side::Bottom:
      return "down";
    default:
      return "?";
  }
}

}  // namespace chipfall

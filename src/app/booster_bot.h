// A bot that plays like another one and spends a given inventory of boosters on the way.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/bot.h"
#include "framework/item_id.h"

namespace chipfall {

/// Boosters and how many of each, in the order given ("glove=2,extramoves=1").
using BoosterInventory = std::vector<std::pair<ItemID, int>>;

/// Reads "NAME=N,NAME=N" (booster item names, N from 0 to 1000); none with the reason.
std::optional<BoosterInventory> ParseBoosterInventory(const std::string& text, std::string* error);

/// The policy `chipfall sim --boosters` documents: on the pre-level page it takes the first
/// single-use booster of the inventory that the level offers; the bar's boosters are kept for
/// the end of the level and, once a third of the level's moves or fewer are left, one is used
/// per move before the swap, in the inventory's order: the glove on the slot that matters most
/// to the open goals, the firework on the colour that does (else the most common one), the
/// tornado on any chip. Everything else is the inner bot's play.
class BoosterBot : public IBot {
 public:
  BoosterBot(std::unique_ptr<IBot> inner, BoosterInventory inventory);
  const char* name() const override { return inner_->name(); }
  bool Plays(const LevelRule& rule) const override { return inner_->Plays(rule); }
  std::optional<PlayerAction> Choose(HeadlessGame& game) override;
  std::optional<PlayerAction> ChooseBeforeLevel(HeadlessGame& game) override;

  /// Gives the current player exactly the inventory's boosters (none of the others).
  static void FillInventory(const BoosterInventory& inventory);

 private:
  std::unique_ptr<IBot> inner_;
  BoosterInventory inventory_;
  /// Moves left at the first choice of the play, and when a bar booster was last used.
  int startMoves_ = -1;
  int lastBoosted_ = -1;
};

}  // namespace chipfall

// The booster family's base: a helper the player owns in the inventory and spends on a level.
#pragma once

#include <string>
#include <vector>

#include "framework/item_id.h"
#include "framework/live_content.h"
#include "platform/routine.h"
#include "presentation/content_animator.h"
#include "presentation/content_sound.h"

namespace chipfall {

class Slot;

/// Base of all boosters. A booster is made from its template when it runs, and its Logic() is
/// its whole effect; the booster assistant consumes its item afterwards unless the booster was
/// cancelled or could not act.
class IBooster : public ILiveContent {
 public:
  ~IBooster() override;

  /// Title and description come from the language files instead of the two fields below.
  bool localized = false;
  /// The inventory item this booster consumes.
  ItemID itemID = ItemID::coin;
  /// The picture on its button (an item icon name).
  std::string icon;
  std::string title;
  std::string description;
  ContentAnimator animator;
  ContentSound sound;
  /// Set by the booster when it found nothing to act on: it ends and the item is given back.
  bool giveBack = false;

  void Configure(Config& config) override;
  void Initialize() override;
  /// The booster's whole effect.
  virtual Routine Logic() = 0;
  /// The text shown the first time the booster is used.
  virtual std::string FirstMessage();
  /// The first-use key, then the title and description keys when localized.
  virtual std::vector<std::string> RequriedLocalizationKeys() const;
  /// Multiple-use boosters sit in the in-level bar; single-use ones are chosen before a level.
  virtual bool IsMultipleUse() const { return false; }
  /// The player picks a slot for it.
  virtual bool TakesTarget() const { return false; }
  /// The slots it may be aimed at on the board as it stands (boosters that take a target).
  virtual std::vector<Slot*> AllowedSlots() const { return {}; }
  /// Whether a booster made from this template can act on the board as it stands: a booster
  /// that takes a target needs an allowed slot. Asked of templates.
  virtual bool CanActNow() const;
  /// The item's name ("glove").
  std::string ItemName() const;
  /// The title the player sees: the language file's when localized.
  std::string Title() const;
  /// A language key of the booster: "booster/item/{item}/{what}".
  std::string Key(const std::string& what) const;
};

/// Chosen on the pre-level booster page; acts once when play begins.
class ISingleUseBooster : public IBooster {};

/// Used from the board's booster bar while the board waits for a move; it asks for a target
/// and may be cancelled before it acts.
class IMultipleUseBooster : public IBooster {
 public:
  bool canceled = false;
  /// The slot the player picked, while the booster runs.
  Slot* slot = nullptr;

  void Initialize() override {
    IBooster::Initialize();
    canceled = false;
  }
  /// A booster killed while it waits for a pick hands input back.
  void OnKill() override;
  void Cancel() { canceled = true; }
  bool IsCanceled() const { return canceled; }
  bool IsMultipleUse() const override { return true; }
  bool TakesTarget() const override { return true; }

 protected:
  /// Highlights the allowed slots, takes clicks in the input's click mode until one lands on
  /// an allowed slot or the booster is cancelled, then puts input back. A booster with no
  /// allowed slot at all gives itself back at once. Afterwards `slot` holds the pick (none
  /// when cancelled or given back).
  Routine PickSlot();
  void StopClicks();
};

}  // namespace chipfall

// The booster manager: which boosters a level offers, the player's choice, and running one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/playing_mode.h"
#include "framework/event.h"
#include "framework/item_id.h"
#include "framework/singleton.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace chipfall {

struct Template;
class IBooster;
class Slot;

/// Why a booster cannot be used here and now; None when it can.
enum class BoosterRefusal {
  None,
  /// No session is being played.
  NoSession,
  /// The level (or a running dialogue) does not allow this booster now.
  Disabled,
  /// The level's rule or goals do not take this booster.
  NotOffered,
  /// The board is not waiting for a move, or another booster is pending or running.
  NotNow,
  /// A single-use booster after the pre-level choice: those are chosen before the first move.
  TooLate,
  /// The player has none left (the shop opens).
  NoItems,
  /// Nothing on the board the booster could act on, or the slot picked is not one it takes.
  NoTarget,
};

/// The language key of a refusal's on-screen text ("booster/refused/none"); "" for None.
std::string BoosterRefusalKey(BoosterRefusal refusal);

class BoosterAssistant : public SingletonAssistant<BoosterAssistant> {
 public:
  /// While set and the session is in the Booster mode, the rule reports this mode instead.
  std::optional<PlayingMode> boosterMode;
  /// The live booster being run, or none.
  Ref<IBooster> currentLogic;
  /// The last refusal and when (game time) it happened, for the screen.
  BoosterRefusal lastRefusal = BoosterRefusal::None;
  std::string lastRefusalItem;
  double lastRefusalTime = -1;
  /// Raised when a booster's item was consumed (the item kind's name).
  Event<const std::string&> onUsed;

  ~BoosterAssistant() override;

  /// Sets or empties boosterMode. Entering or leaving Gravity this way wakes what sleeps on
  /// the mode and counts the rule as in Gravity, as a mode change does.
  void SetBoosterMode(std::optional<PlayingMode> mode);

  /// Runs one booster from its template (the prototype `booster`): the count check (else the
  /// "Store" page), the live booster, its overlay and logic, then the item consumed unless the
  /// booster was cancelled or gave itself back, and the profile written.
  Routine Run(IBooster* booster);
  /// Cancels the running booster when it is a multiple-use one.
  void Cancel();

  /// Whether the booster is offered on the current level: its own rule and goal checks, and
  /// the rule's and every goal's AcceptsBooster.
  static bool Validate(const IBooster& booster);
  /// The booster templates of one family offered on the current level, by name.
  static std::vector<const Template*> Offered(bool multipleUse);
  /// The booster template that consumes `item`, or none.
  static const Template* FindByItem(ItemID item);
  /// The slots the booster may be aimed at now, as it and the rule and goals allow.
  static std::vector<Slot*> AllowedTargets(const IBooster& booster);

  /// Whether the player may choose the booster now (a button press); None when so.
  static BoosterRefusal CanChoose(const IBooster& booster);
  /// The button press: checks as CanChoose; none left shows the "Store" page; otherwise the
  /// booster is made pending (a single-use one also ends the pre-level choice). A refusal is
  /// remembered for the screen and returned.
  BoosterRefusal Choose(const IBooster& booster);
  /// Remembers a refusal for the screen.
  void Refuse(BoosterRefusal refusal, const IBooster* booster);

  /// The player's count of an item (0 without a profile).
  static int Count(ItemID item);
};

}  // namespace chipfall

// The headless form of a booster used: chosen through its button, aimed by a tap.
#include "app/booster_driver.h"

#include <algorithm>

#include "app/headless_game.h"
#include "board/booster.h"
#include "board/booster_assistant.h"
#include "board/control_assistant.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/content.h"
#include "presentation/c_panel.h"
#include "presentation/localization_assistant.h"
#include "presentation/ui_assistant.h"

namespace chipfall {
namespace {

// The refusal as the screen words it, with the booster's name.
std::string RefusalText(BoosterRefusal r, const IBooster& b) {
  std::string text = LocalizationAssistant::Text(BoosterRefusalKey(r));
  std::string name = b.Title();
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
  return text;
}

bool BoosterBusy() {
  auto& s = SessionInfo::current;
  return s && (s->mBooster || (BoosterAssistant::main && BoosterAssistant::main->currentLogic));
}

}  // namespace

ActionOutcome DriveBooster(HeadlessGame& game, const PlayerAction& action, int maxFrames) {
  const auto* use = std::get_if<BoosterAction>(&action);
  if (!use) return ActionOutcome::Unsupported;
  auto item = ItemIDFromName(use->booster);
  const Template* t = item ? BoosterAssistant::FindByItem(*item) : nullptr;
  IBooster* booster = t ? t->As<IBooster>() : nullptr;
  if (!booster || !BoosterAssistant::main) return ActionOutcome::Unsupported;

  if (!game.RunUntilWaiting(maxFrames, true) || game.ended()) return ActionOutcome::Ended;
  // The bar's boosters are used once play has begun: the page's start button first.
  if (booster->IsMultipleUse() && game.AtBoosterMenu()) {
    SessionInfo::current->boosterSelected = true;
    if (!game.RunUntilWaiting(maxFrames) || game.ended()) return ActionOutcome::Ended;
  }
  Slot* target = nullptr;
  if (booster->TakesTarget()) {
    if (!use->target) return ActionOutcome::Refused;
    target = Slot::HasSlot(*use->target);
    if (!target) return ActionOutcome::OffBoard;
  }
  BoosterAssistant& assistant = *BoosterAssistant::main;
  BoosterRefusal r = BoosterAssistant::CanChoose(*booster);
  // Pressed all the same, as the player would: the refusal shows (the shop opens for a
  // booster the player has none of, and is closed again).
  if (r != BoosterRefusal::None) assistant.Choose(*booster);
  if (r == BoosterRefusal::None && target) {
    // A slot the booster does not take: the player's tap would not end its wait, so the
    // booster is not started at all.
    auto allowed = BoosterAssistant::AllowedTargets(*booster);
    if (std::find(allowed.begin(), allowed.end(), target) == allowed.end())
      r = BoosterRefusal::NoTarget;
  }
  if (r != BoosterRefusal::None) {
    assistant.Refuse(r, booster);
    if (UIAssistant::main) {
      const auto* page = UIAssistant::main->GetCurrentPage();
      if (page && page->name == "Store") {
        for (int i = 0; i < maxFrames && CPanel::uiAnimation() > 0; ++i) game.Step();
        UIAssistant::main->ShowPreviousPage();
      }
    }
    game.SetRefusal(RefusalText(r, *booster));
    return ActionOutcome::Refused;
  }

  const int before = BoosterAssistant::Count(booster->itemID);
  game.SeedTurn();
  assistant.Choose(*booster);
  if (target) {
    // The booster asks for its target once it runs: then the tap.
    auto* control = ControlAssistant::main;
    for (int i = 0; i < maxFrames && BoosterBusy() &&
                    control->GetMode() != ControlAssistant::ControlMode::Click;
         ++i)
      game.Step();
    if (control->GetMode() == ControlAssistant::ControlMode::Click)
      game.DrivePointer({game.SlotPoint(target->position)});
  }
  for (int i = 0; i < maxFrames && BoosterBusy(); ++i) game.Step();
  game.RunUntilWaiting(maxFrames);
  const bool used = BoosterAssistant::Count(booster->itemID) < before;
  if (!game.playing()) return ActionOutcome::Ended;
  if (!used) {
    game.SetRefusal(RefusalText(BoosterRefusal::NoTarget, *booster));
    return ActionOutcome::Refused;
  }
  return ActionOutcome::Kept;
}

}  // namespace chipfall

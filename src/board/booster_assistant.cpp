// The booster manager: which boosters a level offers, the player's choice, and running one.
#include "board/booster_assistant.h"

#include <algorithm>
#include <memory>

#include "board/booster.h"
#include "board/field_assistant.h"
#include "board/level_goal.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/analytics.h"
#include "framework/content.h"
#include "framework/object_tag.h"
#include "platform/class_reset.h"
#include "platform/game_time.h"
#include "presentation/c_panel.h"
#include "presentation/item_counter.h"
#include "presentation/ui_assistant.h"
#include "profile/current_user.h"
#include "profile/user_utils.h"

namespace chipfall {
namespace {

// A booster left running or a refusal on show must not carry from one play into the next.
const ClassReset::Registrar kReset{"BoosterAssistant.state", ResetWhen::NewPlay,
                                   reset_order::kFacts, [] {
                                     // Writes boosterMode directly rather than through
                                     // SetBoosterMode, so the rule is not told of a mode change
                                     // here. The running booster is only let go, not killed.
                                     if (BoosterAssistant* b = BoosterAssistant::main) {
                                       b->boosterMode.reset();
                                       b->currentLogic = nullptr;
                                       b->lastRefusal = BoosterRefusal::None;
                                       b->lastRefusalTime = -1;
                                     }
                                   }};

/// The overlay shown while a booster runs, with its cancel button.
constexpr const char* kOverlay = "BoosterUI";

// Polled by Run while it waits. Without a UI or without this panel it answers false, so the wait
// ends at once and boosters still run.
bool OverlayAnimating() {
  if (!UIAssistant::main) return false;
  CPanel* p = UIAssistant::main->GetPanel(kOverlay);
  return p && p->IsAnimating();
}

void SetOverlay(bool visible) {
  if (UIAssistant::main && UIAssistant::main->GetPanel(kOverlay))
    UIAssistant::main->SetPanelVisible(kOverlay, visible);
}

// The places boosters' flights start from ("BottomDeep", under the board) and land on
// ("MovesCounter", above its top left corner, where the moves counter is shown); made with the
// board when it has none, and gone with it.
void EnsureMarkers() {
  SceneObject* folder = FieldAssistant::main ? FieldAssistant::main->sceneFolder : nullptr;
  // With no active slot the four extents below would keep their starting values of plus or minus
  // 1e9 and the markers would land far off the board.
  if (!folder || Slot::allActive().empty()) return;
  float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
  for (Slot* s : Slot::allActive()) {
    float3 p = s->worldPosition();
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
  }
  auto mark = [folder](const char* tag, float3 at) {
    // A tag already in the scene is left where it is, so calling this on every run adds no second
    // marker.
    if (ObjectTag::GetFirst(tag)) return;
    SceneObject* o = SceneObject::Adopt(std::make_unique<SceneObject>());
    o->name = tag;
    o->SetParent(folder);
    o->SetWorldPosition(at);
    ObjectTag::Add(o, tag);
  };
  // With slot centres from x -2 to 2 and y -3 to 3, "BottomDeep" lands at (0, -4.5) and
  // "MovesCounter" at (-2.3, 4.6).
  mark("BottomDeep", float3{(left + right) / 2, bottom - 1.5f, 0});
  mark("MovesCounter", float3{left - 0.3f, top + 1.6f, 0});
}

std::string ItemKey(const IBooster& b) {
  return "ItemID:" + b.ItemName();
}

}  // namespace

// NoSession and NotNow share one text. The return after the switch covers a value outside the
// enumerators.
std::string BoosterRefusalKey(BoosterRefusal r) {
  switch (r) {
    case BoosterRefusal::None:
      return "";
    case BoosterRefusal::NoSession:
    case BoosterRefusal::NotNow:
      return "booster/refused/notnow";
    case BoosterRefusal::TooLate:
      return "booster/refused/prelevel";
    case BoosterRefusal::Disabled:
      return "booster/refused/disabled";
    case BoosterRefusal::NotOffered:
      return "booster/refused/rule";
    case BoosterRefusal::NoItems:
      return "booster/refused/none";
    case BoosterRefusal::NoTarget:
      return "booster/refused/target";
  }
  return "";
}

BoosterAssistant::~BoosterAssistant() = default;

// The field is written before the rule is notified, so a rule that reads boosterMode in
// EffectiveModeChanged sees the new value.
void BoosterAssistant::SetBoosterMode(std::optional<PlayingMode> m) {
  boosterMode = m;
  if (SessionInfo::current && SessionInfo::current->rule)
    SessionInfo::current->rule->EffectiveModeChanged();
}

int BoosterAssistant::Count(ItemID item) {
  return CurrentUser::main ? CurrentUser::main->GetItem(item) : 0;
}

// `booster` is only the prototype: the effect runs on a live copy made from its template. The
// count is checked before anything is made, but the item is taken only after Logic() has ended,
// since only then is it known whether the booster was cancelled or gave itself back.
Routine BoosterAssistant::Run(IBooster* booster) {
  if (!booster) co_return;
  if (Count(booster->itemID) <= 0) {
    if (UIAssistant::main) UIAssistant::main->ShowPage("Store");
    co_return;
  }
  const Template* t = Content::TemplateOf(booster);
  Analytics::Event("Booster Started", {ItemKey(*booster)});
  EnsureMarkers();
  auto* live = t ? Content::Emit<IBooster>(t) : nullptr;
  if (!live) co_return;
  if (FieldAssistant::main && FieldAssistant::main->sceneFolder)
    live->SetParent(FieldAssistant::main->sceneFolder);
  // Set after the parent, so the booster sits at the origin of the board's folder.
  live->localPosition = float3{};
  // Set before the first wait, so that Cancel can reach the booster and CanChoose answers NotNow
  // from the moment the overlay starts to open.
  currentLogic = live;

  SetOverlay(true);
  co_yield Wait::While{OverlayAnimating};
  co_yield live->Logic();

  // Drops whatever mode Logic() left set, on every outcome, before the item is settled; otherwise
  // the override would outlive the booster.
  SetBoosterMode(std::nullopt);
  // Null for a single-use booster, which has no cancelled state, so only giveBack can save its
  // item.
  auto* multiple = dynamic_cast<IMultipleUseBooster*>(live);
  const bool consumed = !live->giveBack && !(multiple && multiple->IsCanceled());
  if (consumed) {
    Analytics::Event("Booster Used", {ItemKey(*live)});
    if (CurrentUser::main) {
      (*CurrentUser::main)[live->itemID] -= 1;
      // Written straight after the count drops, so the stored profile matches what was spent
      // before listeners and counters react.
      UserUtils::WriteProfileOnDevice(*CurrentUser::main);
    }
    ItemCounter::RefreshAll();
    onUsed.Raise(live->ItemName());
  } else if (live->giveBack) {
    // Only a booster that gave itself back is reported as a refusal; one the player cancelled ends
    // silently.
    Refuse(BoosterRefusal::NoTarget, live);
  }
  SetOverlay(false);
  co_yield Wait::While{OverlayAnimating};
  // Fetched again through the Ref and checked for null, because waits have passed since `live` was
  // made.
  if (IBooster* b = currentLogic.get()) b->Kill();
  // Cleared last: until the overlay has finished closing, CanChoose still refuses another booster
  // with NotNow.
  currentLogic = nullptr;
}

void BoosterAssistant::Cancel() {
  // Only raises the flag. The booster's own Logic() has to notice it and end, after which Run
  // cleans up and keeps the item. With nothing running, or a single-use booster, the cast gives
  // null and nothing happens.
  if (auto* m = dynamic_cast<IMultipleUseBooster*>(currentLogic.get())) m->Cancel();
}

// Asks about the booster as a whole by passing a null slot to AcceptsBooster; AllowedTargets later
// asks the same question slot by slot.
bool BoosterAssistant::Validate(const IBooster& booster) {
  auto& s = SessionInfo::current;
  if (!s) return false;
  LevelRule* rule = s->rule.get();
  // Compatibility interfaces are optional and found by run-time cast, which needs the const
  // removed. A booster without one skips that check.
  auto& b = const_cast<IBooster&>(booster);
  if (auto* r = dynamic_cast<ILevelRuleExclusive*>(&b); r && !r->IsCompatibleWith(rule))
    return false;
  if (rule && !rule->AcceptsBooster(booster, nullptr)) return false;
  // Every goal has to accept the booster, whereas the compatibility check further down needs just
  // one matching goal.
  for (ILevelGoal* g : s->GetGoals())
    if (g && !g->AcceptsBooster(booster, nullptr)) return false;
  auto* goalCheck = dynamic_cast<IGoalExclusive*>(&b);
  if (!goalCheck) return true;
  // With goals A and B and a booster compatible with B alone, the answer is true. A goal-exclusive
  // booster on a level without goals is not offered.
  for (ILevelGoal* g : s->GetGoals())
    if (g && goalCheck->IsCompatibleWithGoal(g)) return true;
  return false;
}

std::vector<const Template*> BoosterAssistant::Offered(bool multipleUse) {
  std::vector<const Template*> out;
  for (const Template* t : Content::GetTemplateList<IBooster>()) {
    IBooster* b = t->As<IBooster>();
    if (b->IsMultipleUse() == multipleUse && Validate(*b)) out.push_back(t);
  }
  // Sorted by name so the order of the buttons does not depend on the order of the template list.
  std::sort(out.begin(), out.end(),
            [](const Template* a, const Template* b) { return a->name < b->name; });
  return out;
}

const Template* BoosterAssistant::FindByItem(ItemID item) {
  return Content::FindTemplate<IBooster>([item](IBooster* b) { return b->itemID == item; });
}

std::vector<Slot*> BoosterAssistant::AllowedTargets(const IBooster& booster) {
  // Starts from the booster's own slots and only removes: one refusal from the rule or from a goal
  // drops a slot. Without a session the list is returned unfiltered.
  std::vector<Slot*> out = booster.AllowedSlots();
  auto& s = SessionInfo::current;
  if (!s) return out;
  LevelRule* rule = s->rule.get();
  std::erase_if(out, [&](Slot* slot) {
    if (rule && !rule->AcceptsBooster(booster, slot)) return true;
    for (ILevelGoal* g : s->GetGoals())
      if (g && !g->AcceptsBooster(booster, slot)) return true;
    return false;
  });
  return out;
}

// The first failing check decides the reason, so the order matters: a booster the level does not
// offer and the player does not own gives NotOffered, and Choose then does not open the store.
BoosterRefusal BoosterAssistant::CanChoose(const IBooster& booster) {
  auto& s = SessionInfo::current;
  if (!s || !s->rule) return BoosterRefusal::NoSession;
  const auto& only = s->settings.onlyBoosters;
  if (booster.IsMultipleUse() ? !s->settings.mBoostersEnable : !s->settings.sBoostersEnable)
    return BoosterRefusal::Disabled;
  // An empty list means no restriction; otherwise the booster's item has to be in it.
  if (!only.empty() && std::find(only.begin(), only.end(), booster.itemID) == only.end())
    return BoosterRefusal::Disabled;
  if (!Validate(booster)) return BoosterRefusal::NotOffered;
  // Covers both a booster already chosen but not yet started and one that is running.
  if (s->mBooster || (main && main->currentLogic)) return BoosterRefusal::NotNow;
  if (booster.IsMultipleUse()) {
    if (!s->isPlaying || s->rule->GetMode() != PlayingMode::Wait) return BoosterRefusal::NotNow;
  } else if (s->boosterSelected) {
    // Single-use boosters are chosen before the first move only.
    return BoosterRefusal::TooLate;
  }
  // Comes after the level and timing checks, so NoItems is given only when owning the item is the
  // next thing needed.
  if (Count(booster.itemID) <= 0) return BoosterRefusal::NoItems;
  if (booster.TakesTarget() && AllowedTargets(booster).empty()) return BoosterRefusal::NoTarget;
  return BoosterRefusal::None;
}

BoosterRefusal BoosterAssistant::Choose(const IBooster& booster) {
  BoosterRefusal r = CanChoose(booster);
  // Sent for refused presses too, so it counts presses and not uses.
  Analytics::Event("Booster Button Pressed", {ItemKey(booster)});
  if (r == BoosterRefusal::NoItems && UIAssistant::main) UIAssistant::main->ShowPage("Store");
  if (r != BoosterRefusal::None) {
    Refuse(r, &booster);
    return r;
  }
  auto& s = SessionInfo::current;
  const Template* t = Content::TemplateOf(&booster);
  // The template's prototype is made pending rather than the object passed in, which serves only
  // when it has no template.
  s->SetBooster(t ? t->As<IBooster>() : const_cast<IBooster*>(&booster));
  // While this is set, CanChoose turns single-use boosters away with TooLate.
  s->boosterSelected = true;
  return r;
}

void BoosterAssistant::Refuse(BoosterRefusal r, const IBooster* booster) {
  lastRefusal = r;
  lastRefusalItem = booster ? booster->ItemName() : "";
  // Unscaled, so the moment recorded does not depend on the game's time scale.
  lastRefusalTime = GameTime::unscaledTime();
}

}  // namespace chipfall

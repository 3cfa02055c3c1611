// The profile manager's start-up, saving rules, maintenance commands and reminders.
#include "profile/profile_assistant.h"

#include <algorithm>

#include "framework/config.h"
#include "framework/item_kind_setting.h"
#include "platform/log.h"
#include "presentation/item_counter.h"
#include "presentation/localization_assistant.h"
#include "presentation/scene_config.h"
#include "presentation/ui_assistant.h"
#include "profile/current_user.h"
#include "profile/debug_commands.h"
#include "profile/life_system_task.h"
#include "profile/true_time.h"
#include "profile/user_utils.h"
#include "services/notifications.h"

namespace chipfall {

// Keeps CurrentUser::main filled and stored, and offers the maintenance commands that change it.
// LoadScene reads the settings, Awake then puts the device profile in place and hooks page
// display, and from there each page shown leads to TryToSaveProfile. The commands work on whatever
// profile is current when they are called, and most do nothing when there is none. Hooks for the
// level map, the catalogue and the saved session are tested before use.
ProfileAssistant::ProfileAssistant() = default;
ProfileAssistant::~ProfileAssistant() {
  // The page handler captures this object, so it has to leave the static event before the object
  // is gone.
  UIAssistant::onShowPage.RemoveOwner(this);
}

void ProfileAssistant::Configure(Config& c) {
  // Rows gather in a local list and replace the member only at the end, so checks for duplicates
  // never see rows of an earlier configuration.
  std::vector<InitialItem> rows;
  c.ForEachChild("item", [&](Config& row) {
    InitialItem item;
    std::string type;
    row.Value("type", type);
    row.Value("initialCount", item.initialCount);
    auto id = ItemKindOrFail(row, type);
    if (!id) return;
    if (item.initialCount < 0) row.Fail("\"initialCount\" must not be negative");
    item.type = *id;
    for (const InitialItem& r : rows)
      if (r.type == item.type) row.Fail("item \"" + type + "\" is listed twice");
    rows.push_back(item);
  });
  // With no usable row the inventory stays as it was and the completeness check is skipped.
  if (rows.empty()) return;
  for (ItemID id : allItemIDs) {
    bool found = std::any_of(rows.begin(), rows.end(), [&](auto& r) { return r.type == id; });
    if (!found)
      c.Fail("the first-start inventory has no row for \"" + std::string(ItemIDName(id)) + "\"");
  }
  firstStartInventory = std::move(rows);
}

std::vector<std::string> ProfileAssistant::LoadScene(std::string_view resource) {
  auto errors =
      ConfigureFromSceneResource(resource, "ProfileAssistant", [this](Config& c) { Configure(c); });
  auto clock =
      ConfigureFromSceneResource(resource, "TrueTime", [](Config& c) { TrueTime::Configure(c); });
  // Both elements are read even when the first reports problems, so the caller gets the two lists
  // joined.
  errors.insert(errors.end(), clock.begin(), clock.end());
  return errors;
}

void ProfileAssistant::Awake() {
  CurrentUser::main = UserUtils::ReadProfileFromDevice();
  // Removing the owner first keeps a repeated Awake from saving twice per page.
  UIAssistant::onShowPage.RemoveOwner(this);
  UIAssistant::onShowPage.Add(
      [this](const UIAssistant::Page& page) { TryToSaveProfile(page.name, page.tags); }, this);
  RegisterDebugCommands();
}

void ProfileAssistant::Start() {
  IMissYouNotification();
}

void ProfileAssistant::TryToSaveProfile(std::string_view pageName,
                                        const std::vector<std::string>& tags) {
  if (isConnecting || !CurrentUser::main) return;
  CurrentUser::main->Save();
  bool save = std::find(tags.begin(), tags.end(), "SAVE") != tags.end();
  // The limiter is asked last, so untagged pages and an unknown clock never reach it.
  if (save && TrueTime::IsKnown() && saveAccess.GetAccess()) {
    // ChooseProfile compares this stamp with the remote one. It is set after the first write,
    // hence the second Save.
    CurrentUser::main->lastSave = TrueTime::Now();
    CurrentUser::main->Save();
  }
}

void ProfileAssistant::ClearData() {
  if (removeSavedSession) removeSavedSession();
  UserUtils::RemoveProfileFromDevice();
  // The fresh profile replaces the current one before the map and counters refresh, so both draw
  // the new state. Nothing is written to the device here.
  CurrentUser::main = std::make_shared<CurrentUser>();
  if (refreshLevelMap) refreshLevelMap();
  ItemCounter::RefreshAll();
}

void ProfileAssistant::UnlockAllLevels() {
  if (!CurrentUser::main) return;
  // Without the catalogue hook the count is 0: no level changes, but the profile is still written.
  int count = catalogueLevelCount ? catalogueLevelCount() : 0;
  for (int level = 1; level <= count; ++level) {
    CurrentUser::main->UpdateLevelStatistic(level, [](User::LevelStatistic& s) {
      // Levels already complete keep their best score; the others get 1.
      if (!s.complete()) s.bestScore = 1;
    });
  }
  UserUtils::WriteProfileOnDevice(*CurrentUser::main);
  if (refreshLevelMap) refreshLevelMap();
}

void ProfileAssistant::SetUnlimitedLivesHour() {
  if (CurrentUser::main) CurrentUser::main->lifeSystem->SetUnlimitedLives(1);
}

void ProfileAssistant::SetUnlimitedLivesDay() {
  if (CurrentUser::main) CurrentUser::main->lifeSystem->SetUnlimitedLives(24);
}

void ProfileAssistant::RefuelLives() {
  if (CurrentUser::main) CurrentUser::main->lifeSystem->Refuel();
}

void ProfileAssistant::IMissYouNotification() {
  const int64_t threeDays = 3 * 24 * 3600;
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    // The delays are in seconds: 259200, 259212 and 259224. The number in the id keeps the three
    // reminders apart and also picks the message text.
    Notifications::main().Schedule(
        "IMissYou" + n, threeDays + 12 * (i - 1),
        LocalizationAssistant::Text("notifications/i-miss-you-title"),
        LocalizationAssistant::Text("notifications/i-miss-you-message" + n));
  }
}

void ProfileAssistant::RegisterDebugCommands() {
  DebugCommands::Register("Clear Data", [] {
    if (main) main->ClearData();
  });
  DebugCommands::Register("Unlock all levels", [] {
    if (main) main->UnlockAllLevels();
  });
  DebugCommands::Register("Add Lifes", [] {
    if (CurrentUser::main) CurrentUser::main->lifeSystem->Refuel();
  });
  DebugCommands::Register("Add Coins", [] {
    if (!CurrentUser::main) return;
    (*CurrentUser::main)[ItemID::coin] += 100;
    CurrentUser::main->Save();
    ItemCounter::RefreshAll();
  });
  DebugCommands::Register("Add Some Stuff", [] {
    if (!CurrentUser::main) return;
    for (ItemID id : allItemIDs) {
      // Lives and their slots stay untouched, so this command cannot push lives past their
      // maximum.
      if (id == ItemID::life || id == ItemID::lifeslot) continue;
      (*CurrentUser::main)[id] += 10;
      ItemCounter::RefreshAll();
    }
    CurrentUser::main->Save();
  });
}

}  // namespace chipfall

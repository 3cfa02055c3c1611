// The profile manager: start-up read, saving on page changes, first-start inventory, maintenance.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/delayed_access.h"
#include "framework/event.h"
#include "framework/singleton.h"
#include "profile/initial_item.h"

namespace chipfall {

class Config;

/// Owns the current profile's life cycle. The wiring calls LoadScene, Awake, then Start.
class ProfileAssistant : public SingletonAssistant<ProfileAssistant> {
 public:
  ProfileAssistant();
  ~ProfileAssistant() override;

  /// What a new player has (scene configuration: one row per item kind).
  std::vector<InitialItem> firstStartInventory;
  /// Set while the online service connects; no save is made on page changes meanwhile.
  bool isConnecting = false;

  /// The online save on "SAVE" pages happens at most once per 3 seconds.
  static inline thread_local DelayedAccess saveAccess{3, false};

  /// Connection progress of the online service (empty by default).
  static inline thread_local Event<> onConnectionStarted;
  static inline thread_local Event<> onConnectionFinished;
  static inline thread_local Event<> onConnectionCanceled;
  static inline thread_local Event<> onDisconnectionStarted;
  static inline thread_local Event<> onDisconnectionFinished;
  static inline thread_local Event<std::string> onConnectionFailed;
  static inline thread_local Event<std::string> onConnectionStatusChanged;

  /// Hooks the rest of the game sets (empty: skipped).
  /// The number of level designs in the catalogue, numbered 1..n in catalogue order.
  static inline thread_local std::function<int()> catalogueLevelCount;
  /// Deletes the saved session of an interrupted level.
  static inline thread_local std::function<void()> removeSavedSession;
  /// Refreshes the level map after the statistics changed wholesale.
  static inline thread_local std::function<void()> refreshLevelMap;

  /// Reads `<item type="coin" initialCount="200"/>` rows; every item kind needs one.
  void Configure(Config& config);
  /// Reads <ProfileAssistant> and <TrueTime> of a scene resource; returns the problems.
  std::vector<std::string> LoadScene(std::string_view resource = "profile");

  /// Reads the profile from the device and makes it current; saves on every page shown
  /// (UIAssistant::onShowPage); registers the debug commands.
  void Awake();
  /// Schedules the absence reminders.
  void Start();

  /// Run whenever a page is shown: writes the profile; on pages tagged "SAVE" with the clock
  /// known (at most every 3 s) also stamps lastSave and writes again.
  void TryToSaveProfile(std::string_view pageName, const std::vector<std::string>& tags);
  void ClearData();
  void UnlockAllLevels();
  void SetUnlimitedLivesHour();
  void SetUnlimitedLivesDay();
  void RefuelLives();

  /// The three "IMissYou" reminders, 3 days (+12 s, +24 s) from now.
  static void IMissYouNotification();
  /// "Clear Data", "Unlock all levels", "Add Lifes", "Add Coins", "Add Some Stuff".
  void RegisterDebugCommands();
};

}  // namespace chipfall

// Shared set-up of the profile tests: a memory settings store, a fresh clock and profile
// manager with the shipped first-start inventory, and notifications recorded in memory.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "common/headless.h"
#include "framework/analytics.h"
#include "platform/settings_store.h"
#include "presentation/item_counter.h"
#include "profile/current_user.h"
#include "profile/debug_commands.h"
#include "profile/life_system_task.h"
#include "profile/profile_assistant.h"
#include "profile/true_time.h"
#include "profile/user_utils.h"
#include "services/notifications.h"

namespace chipfall::test {

/// Keeps what was scheduled, by id.
class RecordingNotifications : public INotificationService {
 public:
  struct Entry {
    int64_t delaySeconds;
    std::string title;
    std::string message;
  };
  void Schedule(std::string_view id, int64_t delaySeconds, std::string_view title,
                std::string_view message) override {
    scheduled[std::string(id)] = {delaySeconds, std::string(title), std::string(message)};
  }
  void Cancel(std::string_view id) override {
    scheduled.erase(std::string(id));
    cancelled.emplace_back(id);
  }
  std::map<std::string, Entry> scheduled;
  std::vector<std::string> cancelled;
};

class ProfileTest : public EngineTest {
 protected:
  /// 2030-06-15 10:00:00 UTC, the fixed trusted time of the tests.
  static DateTime T0() { return DateTime::FromCivil(2030, 6, 15, 10, 0, 0); }

  void SetUp() override {
    EngineTest::SetUp();
    Settings::SetMain(std::make_unique<MemorySettingsStore>());
    auto n = std::make_unique<RecordingNotifications>();
    notifications = n.get();
    Notifications::SetMain(std::move(n));
    TrueTime::Reset();
    CurrentUser::main = nullptr;
    UserUtils::unreadableText.reset();
    CurrentUser::LifeSystemTask::cooldownMinutes = 30;
    DebugCommands::Clear();
    Analytics::ClearRecent();
    assistant = std::make_unique<ProfileAssistant>();
    auto errors = assistant->LoadScene("profile");
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  void TearDown() override {
    CurrentUser::main = nullptr;
    assistant.reset();
    TrueTime::Reset();
    Notifications::SetMain(nullptr);
    Settings::SetMain(nullptr);
    ProfileAssistant::catalogueLevelCount = nullptr;
    ProfileAssistant::removeSavedSession = nullptr;
    ProfileAssistant::refreshLevelMap = nullptr;
    EngineTest::TearDown();
  }

  MemorySettingsStore& store() { return static_cast<MemorySettingsStore&>(Settings::main()); }

  /// A new current profile (its tasks wait for the clock unless it is known).
  CurrentUser& NewMain() {
    CurrentUser::main = std::make_shared<CurrentUser>();
    return *CurrentUser::main;
  }

  std::unique_ptr<ProfileAssistant> assistant;
  RecordingNotifications* notifications = nullptr;
};

}  // namespace chipfall::test

// The desktop notification service: stored pending notifications, replacement, falling due.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "services/notifications.h"

namespace chipfall {
namespace {

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  // Each test gets its own in-memory store, so no notification carries over from one test to the
  // next.
  void SetUp() override { Settings::SetMain(std::make_unique<MemorySettingsStore>()); }
  void TearDown() override { Settings::SetMain(nullptr); }
};

TEST_F(DesktopNotificationsTest, PendingNotificationsSurviveInTheStoreAndAreLoggedWhenDue) {
  DesktopNotificationService service;
  service.Schedule("Lives", 60, "Lives", "Full again");
  service.Schedule("DailyBonus", 10, "Spin", "Free spin");
  service.Schedule("Lives", 120, "Lives", "Full again later");  // replaces
  // A second service shares only the settings store with the first, so whatever it lists must have
  // been read back from there.
  DesktopNotificationService restarted;
  auto pending = restarted.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[1].id, "Lives");
  EXPECT_EQ(pending[1].message, "Full again later");

  LogCapture log;
  // Poll takes the time as an argument, so the test needs no waiting: one millisecond early logs
  // nothing, the exact due time logs the notification and removes it from the pending list.
  restarted.Poll(pending[0].dueUnixMs - 1);
  EXPECT_TRUE(log.entries().empty());
  restarted.Poll(pending[0].dueUnixMs);
  EXPECT_TRUE(log.Contains("Notification DailyBonus: Spin - Free spin"));
  EXPECT_EQ(restarted.Pending().size(), 1u);
  restarted.Cancel("Lives");
  EXPECT_TRUE(restarted.Pending().empty());
}

TEST_F(DesktopNotificationsTest, AnUnreadableStoreEntryIsReportedNotFatal) {
  // The JSON itself is valid, but "due" holds text instead of a number. The entry is dropped with
  // an error, and the service still accepts new notifications.
  Settings::main().Set(DesktopNotificationService::kSettingsKey, "{\"x\":{\"due\":\"soon\"}}");
  LogCapture log;
  DesktopNotificationService service;
  EXPECT_TRUE(service.Pending().empty());
  EXPECT_TRUE(log.Contains("localNotifications", LogLevel::Error));
  service.Schedule("A", 1, "t", "m");
  EXPECT_EQ(service.Pending().size(), 1u);
}

}  // namespace
}  // namespace chipfall

// Local notifications scheduled and cancelled by id; the desktop keeps them in the settings store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

/// The platform's local-notification service.
class INotificationService {
 public:
  virtual ~INotificationService() = default;
  /// Shows `title` and `message` after `delaySeconds`; an earlier notification with the same id
  /// is replaced.
  virtual void Schedule(std::string_view id, int64_t delaySeconds, std::string_view title,
                        std::string_view message) = 0;
  virtual void Cancel(std::string_view id) = 0;
};

/// One pending notification of the desktop service.
struct PendingNotification {
  std::string id;
  /// Device-clock time at which it falls due, milliseconds since 1970-01-01 UTC.
  int64_t dueUnixMs = 0;
  std::string title;
  std::string message;
};

/// The desktop stand-in: pending notifications live in the settings store under
/// kSettingsKey (JSON), so they survive restarts; Poll writes those that fell due to the log
/// and drops them.
class DesktopNotificationService : public INotificationService {
 public:
  static constexpr const char* kSettingsKey = "localNotifications";

  void Schedule(std::string_view id, int64_t delaySeconds, std::string_view title,
                std::string_view message) override;
  void Cancel(std::string_view id) override;
  /// Shows (logs) every notification due at `nowUnixMs` (default: the device clock).
  void Poll();
  void Poll(int64_t nowUnixMs);
  /// The pending notifications, ordered by id.
  std::vector<PendingNotification> Pending() const;

 private:
  void Store(const std::vector<PendingNotification>& list) const;
};

/// The service of this thread.
class Notifications {
 public:
  /// The current service; a DesktopNotificationService until SetMain.
  static INotificationService& main();
  /// Replaces the service (null restores a desktop one); returns the previous one.
  static std::unique_ptr<INotificationService> SetMain(std::unique_ptr<INotificationService> s);
};

}  // namespace chipfall

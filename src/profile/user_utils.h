// Storing the player profile on the device: one XML text under one settings key.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace chipfall {

class CurrentUser;

class UserUtils {
 public:
  /// The settings key of the stored profile.
  static constexpr const char* userSaveKey = "currentUser";
  /// Where an unreadable stored profile is kept before a new one replaces it.
  static constexpr const char* backupKey = "currentUser.unreadable";
  /// The settings key of this device's generated identifier.
  static constexpr const char* deviceIdKey = "deviceID";

  /// Stores the profile's text under userSaveKey and flushes the store at once. An unreadable
  /// profile read earlier is first copied to backupKey.
  static void WriteProfileOnDevice(const CurrentUser& user);
  /// The stored profile, or a new one when there is none or it cannot be read (logged; its
  /// text stays stored until the next write, which backs it up first).
  static std::shared_ptr<CurrentUser> ReadProfileFromDevice();
  /// Deletes the stored profile (an unreadable one is backed up first).
  static void RemoveProfileFromDevice();

  /// This device's identifier: generated once and kept under deviceIdKey.
  static std::string DeviceIdentifier();

  /// The text of an unreadable stored profile not yet backed up.
  static inline thread_local std::optional<std::string> unreadableText;

 private:
  static void BackUpUnreadable();
};

}  // namespace chipfall

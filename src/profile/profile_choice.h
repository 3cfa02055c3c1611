// Which profile to keep when the device's and the online service's copies meet.
#pragma once

namespace chipfall {

class CurrentUser;

enum class ProfileChoice {
  /// Keep the device profile.
  Device,
  /// Take the remote profile.
  Remote,
  /// Both carry progress of their own; the player decides.
  Conflict,
};

/// The choice between the device profile and the one received from the online service (null:
/// none received).
ProfileChoice ChooseProfile(const CurrentUser& device, const CurrentUser* remote);

}  // namespace chipfall

// Choosing between the device profile and a remote one.
#include "profile/profile_choice.h"

#include "profile/current_user.h"

namespace chipfall {

// Without a remote copy the device wins; with a user ID, identity and then save dates decide;
// otherwise emptiness does, the device winning when both are empty.
ProfileChoice ChooseProfile(const CurrentUser& device, const CurrentUser* remote) {
  if (!remote) return ProfileChoice::Device;
  if (!device.userID.empty()) {
    if (!device.CompareTo(*remote)) return ProfileChoice::Conflict;
    // Equal stamps, or a missing one, fall through to the remote copy.
    if (device.lastSave && remote->lastSave && *device.lastSave > *remote->lastSave)
      return ProfileChoice::Device;
    return ProfileChoice::Remote;
  }
  bool deviceEmpty = device.IsEmpty();
  bool remoteEmpty = remote->IsEmpty();
  if (!deviceEmpty && !remoteEmpty) return ProfileChoice::Conflict;
  return remoteEmpty ? ProfileChoice::Device : ProfileChoice::Remote;
}

}  // namespace chipfall

// Writing, reading and removing the stored profile; the device identifier.
#include "profile/user_utils.h"

#include <cstdio>
#include <random>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/xml.h"
#include "profile/current_user.h"

namespace chipfall {

// Acts only when a read on this thread has left text in unreadableText. The write and the removal
// both call it before they touch userSaveKey, because afterwards that key no longer holds the old
// text.
void UserUtils::BackUpUnreadable() {
  if (!unreadableText) return;
  Settings::main().Set(backupKey, *unreadableText);
  Log::Warning(std::string("The unreadable stored profile is kept under \"") + backupKey +
               "\" before it is replaced");
  // Once the text is cleared, later writes skip the copy until another read fails.
  unreadableText.reset();
}

void UserUtils::WriteProfileOnDevice(const CurrentUser& user) {
  BackUpUnreadable();
  ISettingsStore& store = Settings::main();
  store.Set(userSaveKey, user.SerializeText());
  store.Flush();
}

std::shared_ptr<CurrentUser> UserUtils::ReadProfileFromDevice() {
  std::optional<std::string> text = Settings::main().Get(userSaveKey);
  if (!text) return std::make_shared<CurrentUser>();
  try {
    XmlDocument doc = LoadXmlText(*text, userSaveKey);
    // The inner try exists for the line number: e.node can be turned into a line only while doc is
    // in scope. The XmlError thrown from it lands in the outer catch with every other failure.
    try {
      pugi::xml_node root = doc.doc.document_element();
      if (!root) throw ProfileReadError(root, "the stored profile has no element");
      auto user = CurrentUser::Deserialize(root);
      // What was dropped is not lost: the whole text is kept, as for an unreadable profile.
      if (user->partlyUnreadable) unreadableText = *text;
      return user;
    } catch (const ProfileReadError& e) {
      throw XmlError(userSaveKey, doc.LineOf(e.node), e.what());
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("The stored profile cannot be read, a new one is used: ") + e.what());
    unreadableText = *text;
    return std::make_shared<CurrentUser>();
  }
}

void UserUtils::RemoveProfileFromDevice() {
  BackUpUnreadable();
  Settings::main().Delete(userSaveKey);
  Settings::main().Flush();
}

std::string UserUtils::DeviceIdentifier() {
  ISettingsStore& store = Settings::main();
  // An empty stored identifier counts as none, so a new one is generated over it.
  if (auto id = store.Get(deviceIdKey); id && !id->empty()) return *id;
  std::random_device device;
  char buf[40];
  // Four values of eight hex digits make 32 characters plus the terminator, which fits the 40
  // bytes.
  std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", device(), device(), device(), device());
  store.Set(deviceIdKey, buf);
  return buf;
}

}  // namespace chipfall

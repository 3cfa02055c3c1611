// The desktop local-notification service and the per-thread service slot.
#include "services/notifications.h"

#include <algorithm>
#include <chrono>

#include "framework/json.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace chipfall {

namespace {

// Keeps pending notifications as one JSON object in the settings store, keyed by id. The service
// holds no copy in memory: each change reads the whole list through Pending, edits it and writes
// it back with Store. Due times are absolute wall-clock milliseconds, so they keep their meaning
// across restarts, and a due entry is logged only when Poll is called. A per-thread slot owns the
// current service.
int64_t DeviceUnixMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

thread_local std::unique_ptr<INotificationService> current;

}  // namespace

std::vector<PendingNotification> DesktopNotificationService::Pending() const {
  std::vector<PendingNotification> list;
  auto text = Settings::main().Get(kSettingsKey);
  if (!text || text->empty()) return list;
  try {
    JsonValue root = JSONUtility::Deserialize(*text);
    if (!root.IsMap()) throw JsonError("not an object");
    for (const auto& [id, v] : root.AsMap()) {
      const JsonValue* due = v.Find("due");
      const JsonValue* title = v.Find("title");
      const JsonValue* message = v.Find("message");
      // One bad entry discards the whole list, since the handler below also clears the entries
      // already read. The stored text stays as it is until Schedule next overwrites it.
      if (!due || !due->IsInt() || !title || !title->IsString() || !message || !message->IsString())
        throw JsonError("entry \"" + id + "\" lacks due, title or message");
      list.push_back({id, due->AsInt(), title->AsString(), message->AsString()});
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("settings \"") + kSettingsKey + "\": unreadable, dropped: " + e.what());
    list.clear();
  }
  std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.id < b.id; });
  return list;
}

void DesktopNotificationService::Store(const std::vector<PendingNotification>& list) const {
  JsonMap root;
  for (const auto& n : list)
    root.Set(n.id, JsonMap{{"due", n.dueUnixMs}, {"title", n.title}, {"message", n.message}});
  Settings::main().Set(kSettingsKey, JSONUtility::Serialize(JsonValue(std::move(root))));
}

void DesktopNotificationService::Schedule(std::string_view id, int64_t delaySeconds,
                                          std::string_view title, std::string_view message) {
  auto list = Pending();
  std::erase_if(list, [&](auto& n) { return n.id == id; });
  // A delay of 90 adds 90000 ms to the current time. With a delay of zero or less the entry is
  // already due at the next Poll, unless the clock is set back.
  list.push_back({std::string(id), DeviceUnixMs() + delaySeconds * 1000, std::string(title),
                  std::string(message)});
  std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.id < b.id; });
  Store(list);
}

void DesktopNotificationService::Cancel(std::string_view id) {
  auto list = Pending();
  // An unknown id causes no write to the settings.
  if (std::erase_if(list, [&](auto& n) { return n.id == id; }) > 0) Store(list);
}

void DesktopNotificationService::Poll() {
  Poll(DeviceUnixMs());
}

void DesktopNotificationService::Poll(int64_t nowUnixMs) {
  auto list = Pending();
  bool changed = false;
  for (auto it = list.begin(); it != list.end();) {
    // The bound is inclusive: an entry due at 5000 is logged by Poll(5000) but not by Poll(4999).
    if (it->dueUnixMs <= nowUnixMs) {
      Log::Info("Notification " + it->id + ": " + it->title + " - " + it->message);
      it = list.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  // Written once after the loop, and not at all when nothing fell due, so frequent polling does
  // not keep rewriting the settings.
  if (changed) Store(list);
}

INotificationService& Notifications::main() {
  // This check also serves SetMain(nullptr): the desktop service is created by the next call here,
  // not by SetMain.
  if (!current) current = std::make_unique<DesktopNotificationService>();
  return *current;
}

std::unique_ptr<INotificationService> Notifications::SetMain(
    std::unique_ptr<INotificationService> s) {
  // The caller takes ownership of the old service, so references obtained from main() stay valid
  // only while the caller keeps it. The result is null if no service had been created yet.
  auto previous = std::move(current);
  current = std::move(s);
  return previous;
}

}  // namespace chipfall

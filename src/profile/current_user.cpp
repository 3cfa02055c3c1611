// The current player: inventory reads and writes, statistics, the stored and key-value forms.
#include "profile/current_user.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "framework/analytics.h"
#include "platform/class_reset.h"
#include "platform/log.h"
#include "platform/xml.h"
#include "presentation/item_counter.h"
#include "profile/daily_spin_task.h"
#include "profile/life_system_task.h"
#include "profile/profile_assistant.h"
#include "profile/rewarded_spin_task.h"
#include "profile/true_time.h"
#include "profile/user_utils.h"

namespace chipfall {

namespace {

// Holds a player's inventory and level statistics and converts them to and from XML and a shorter
// JSON form. Making a profile the main one connects it to the item counters and schedules its
// three tasks. Missing inventory entries stand for the first-start count, which GetItem fills in
// on first read. SetItem and both readers keep counts within 0..kMaxCount. The XML reader throws
// on a broken document, while the JSON reader logs the problem and returns null.
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

std::string ItemText(ItemID id) {
  std::string_view name = ItemIDName(id);
  // An id without a name is shown as its number, so messages can still tell items apart.
  return name.empty() ? std::to_string(static_cast<int32_t>(id)) : std::string(name);
}

// The Required helpers throw with the node at hand, so their callers can use the result without
// testing it.
pugi::xml_node RequiredChild(pugi::xml_node parent, const char* name) {
  pugi::xml_node child = parent.child(name);
  if (!child)
    throw ProfileReadError(parent, std::string("<") + parent.name() + "> has no <" + name + ">");
  return child;
}

pugi::xml_attribute RequiredAttribute(pugi::xml_node node, const char* name) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a)
    throw ProfileReadError(node, std::string("<") + node.name() + "> has no \"" + name + "\"");
  return a;
}

int32_t RequiredInt(pugi::xml_node node, const char* name) {
  pugi::xml_attribute a = RequiredAttribute(node, name);
  int32_t v = 0;
  if (!ParseInt32(a.value(), v))
    throw ProfileReadError(node, std::string("<") + node.name() + "> \"" + name +
                                     "\" is not a 32-bit whole number: \"" + a.value() + "\"");
  return v;
}

// A whole decimal number of any length (so a count too large for 64 bits is still a number).
bool IsWholeNumber(std::string_view t) {
  if (!t.empty() && t.front() == '-') t.remove_prefix(1);
  // Tested after the sign is removed, so both an empty text and a lone "-" fail.
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// The new profile's life element must exist for every task.
void ReadTask(ScheduledTask& task, pugi::xml_node root, const char* element) {
  pugi::xml_node node = RequiredChild(root, element);
  // A ProfileReadError passes through with the node it already names; other exceptions are wrapped
  // with the task's element, so callers meet one error type.
  try {
    task.Deserialize(node);
  } catch (const ProfileReadError&) {
    throw;
  } catch (const std::exception& e) {
    throw ProfileReadError(node, e.what());
  }
}

}  // namespace

CurrentUser::MainSlot& CurrentUser::MainSlot::operator=(std::shared_ptr<CurrentUser> user) {
  user_ = std::move(user);
  // Looks up `main` at each call and captures no profile, so it stays right when the player is
  // replaced and reports none after a reset. The counters' texts change at their next refresh, not
  // here.
  ItemCounter::countProvider = [](ItemID id) -> std::optional<int> {
    if (!CurrentUser::main) return std::nullopt;
    return CurrentUser::main->GetItem(id);
  };
  // Neither the constructor nor the readers schedule tasks, so a profile that is merely loaded,
  // for instance to compare it, does not start them.
  if (user_) user_->ScheduleTasks();
  return *this;
}

// Assigning nullptr picks this overload, which leaves the provider installed; it then answers "no
// player" and counters show 0.
CurrentUser::MainSlot& CurrentUser::MainSlot::operator=(std::nullptr_t) {
  user_.reset();
  return *this;
}

// The tasks receive a plain pointer back to this profile, which the destructor has to clear
// because they are shared. hardwareID starts as this device's and is replaced when a stored form
// carries one.
CurrentUser::CurrentUser()
    : lifeSystem(std::make_shared<LifeSystemTask>(this)),
      dailySpin(std::make_shared<DailySpinTask>(this)),
      rewardedSpin(std::make_shared<RewardedSpinTask>(this)),
      hardwareID(UserUtils::DeviceIdentifier()) {}

CurrentUser::~CurrentUser() {
  // The clock may still hold the tasks for a tick; they must not reach a dead profile.
  lifeSystem->user = nullptr;
  dailySpin->user = nullptr;
  rewardedSpin->user = nullptr;
}

int32_t CurrentUser::InitialCount(ItemID id) {
  ProfileAssistant* assistant = ProfileAssistant::main;
  // Without a ProfileAssistant every item quietly starts at 0; the warning below is for an
  // inventory that lacks the row. If an item has several rows, the first counts.
  if (!assistant) return 0;
  for (const InitialItem& item : assistant->firstStartInventory)
    if (item.type == id) return item.initialCount;
  Log::Warning("The first-start inventory has no row for item " + ItemText(id) +
               "; it starts at 0");
  return 0;
}

int32_t CurrentUser::GetItem(ItemID id) {
  auto it = inventory.find(id);
  if (it != inventory.end()) return it->second;
  int32_t initial = InitialCount(id);
  // The first read stores the count, so it is saved with the profile, and later changes to the
  // first-start inventory no longer affect it.
  inventory[id] = initial;
  return initial;
}

void CurrentUser::SetItem(ItemID id, int64_t value) {
  // The parameter is 64-bit so that a caller's sum can pass the 32-bit limit without wrapping:
  // 2147483647 + 1 arrives intact and is cut back to 2147483647.
  if (value < 0 || value > kMaxCount) {
    int64_t clamped = value < 0 ? 0 : kMaxCount;
    Log::Warning("Count " + std::to_string(value) + " of item " + ItemText(id) + " is outside 0.." +
                 std::to_string(kMaxCount) + "; " + std::to_string(clamped) + " is used");
    value = clamped;
  }
  // Must come before the write below. GetItem supplies the first-start count if needed: with 5 at
  // first start, setting 8 reports a balance of 3 and a total of 8.
  int64_t change = value - GetItem(id);
  if (change != 0) {
    Analytics::Event("Item Count Changed",
                     {"ItemID:" + ItemText(id), "Balance:" + std::to_string(change),
                      "Total:" + std::to_string(value)},
                     static_cast<double>(change));
  }
  inventory[id] = static_cast<int32_t>(value);
}

void CurrentUser::UpdateLevelStatistic(int32_t levelNumber,
                                       const std::function<void(LevelStatistic&)>& logic) {
  // The logic works on a copy, so if it throws, the stored statistic is unchanged. A level not yet
  // played starts from a default one.
  LevelStatistic statistic = sessions.count(levelNumber) ? sessions[levelNumber] : LevelStatistic{};
  logic(statistic);
  sessions[levelNumber] = statistic;
}

bool CurrentUser::IsEmpty() const {
  if (level() >= 2) return false;
  // Compares with the first-start counts and not with an empty map, because GetItem adds entries
  // by merely reading them.
  for (const auto& [id, count] : inventory)
    if (count != InitialCount(id)) return false;
  return true;
}

bool CurrentUser::CompareTo(const CurrentUser& another) const {
  return userID == another.userID && hardwareID == another.hardwareID;
}

void CurrentUser::Save() {
  UserUtils::WriteProfileOnDevice(*this);
}

void CurrentUser::ScheduleTasks() {
  TrueTime::Schedule(lifeSystem);
  TrueTime::Schedule(dailySpin);
  TrueTime::Schedule(rewardedSpin);
}

void CurrentUser::Serialize(pugi::xml_node parent) const {
  pugi::xml_node root = parent.append_child("user");
  // Left out when the profile was not saved yet; Deserialize then leaves lastSave unset.
  if (lastSave)
    root.append_attribute("lastSave").set_value(static_cast<long long>(lastSave->ticks));
  root.append_attribute("id").set_value(userID.c_str());
  root.append_attribute("device").set_value(hardwareID.c_str());
  root.append_attribute("name").set_value(name.c_str());
  lifeSystem->Serialize(root.append_child("life"));
  dailySpin->Serialize(root.append_child("dailyspin"));
  rewardedSpin->Serialize(root.append_child("rewardedspin"));
  pugi::xml_node items = root.append_child("inventory");
  // Writes just the items that have an entry. One that was not read or set is absent and takes its
  // first-start count after loading.
  for (const auto& [id, count] : inventory) {
    pugi::xml_node item = items.append_child("item");
    item.append_attribute("item").set_value(static_cast<int>(id));
    item.append_attribute("count").set_value(count);
  }
  pugi::xml_node levels = root.append_child("sessions");
  for (const auto& [number, s] : sessions) {
    pugi::xml_node session = levels.append_child("session");
    session.append_attribute("level").set_value(number);
    session.append_attribute("score").set_value(s.bestScore);
    session.append_attribute("total").set_value(s.totalCount);
    session.append_attribute("successed").set_value(s.successedCount);
    session.append_attribute("failed").set_value(s.failedCount);
    session.append_attribute("escaped").set_value(s.escapedCount);
  }
}

std::string CurrentUser::SerializeText() const {
  pugi::xml_document doc;
  Serialize(doc);
  return XmlToString(doc, false);
}

std::shared_ptr<CurrentUser> CurrentUser::Deserialize(pugi::xml_node root) {
  auto user = std::make_shared<CurrentUser>();
  if (pugi::xml_attribute a = root.attribute("lastSave")) {
    int64_t ticks = 0;
    const char* text = a.value();
    auto [p, ec] = std::from_chars(text, text + std::strlen(text), ticks);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 and is
    // caught by the check on *p; ec covers empty and overflowing text.
    if (ec != std::errc() || *p != '\0' || p == text)
      throw ProfileReadError(root,
                             std::string("\"lastSave\" is not a tick count: \"") + text + "\"");
    user->lastSave = DateTime(ticks);
  }
  // These attributes are optional and leave the new profile's values standing, while inventory,
  // sessions and the three task elements must exist.
  if (pugi::xml_attribute a = root.attribute("name")) user->name = a.value();
  if (pugi::xml_attribute a = root.attribute("id")) user->userID = a.value();
  if (pugi::xml_attribute a = root.attribute("device")) user->hardwareID = a.value();

  for (pugi::xml_node item : RequiredChild(root, "inventory").children("item")) {
    ItemID id = static_cast<ItemID>(RequiredInt(item, "item"));
    pugi::xml_attribute count = RequiredAttribute(item, "count");
    int32_t value = 0;
    // Three outcomes: "7" is stored, "-3" or "3000000000" is logged and drops the item along with
    // an earlier row for it, and "abc" rejects the whole profile.
    if (ParseInt32(count.value(), value) && value >= 0) {
      user->inventory[id] = value;
    } else if (IsWholeNumber(count.value())) {
      // A broken count is dropped rather than wrapped; the item reads its first-start count.
      user->inventory.erase(id);
      Log::Error("Stored profile: count \"" + std::string(count.value()) + "\" of item " +
                 ItemText(id) + " is not a count from 0 to " + std::to_string(kMaxCount) +
                 "; the item is not read");
    } else {
      throw ProfileReadError(
          item, std::string("<item> \"count\" is not a number: \"") + count.value() + "\"");
    }
  }
  for (pugi::xml_node session : RequiredChild(root, "sessions").children("session")) {
    int32_t number = RequiredInt(session, "level");
    LevelStatistic s;
    s.bestScore = RequiredInt(session, "score");
    s.totalCount = RequiredInt(session, "total");
    s.successedCount = RequiredInt(session, "successed");
    s.failedCount = RequiredInt(session, "failed");
    s.escapedCount = RequiredInt(session, "escaped");
    // When a level appears twice, the later session replaces the earlier one.
    user->sessions[number] = s;
  }
  // sessionCount is not stored but rebuilt from the levels. The sum is 64-bit and capped, so many
  // large totals cannot wrap the 32-bit field.
  int64_t total = 0;
  for (const auto& [n, s] : user->sessions) total += s.totalCount;
  user->sessionCount = static_cast<int32_t>(std::min<int64_t>(total, kMaxCount));

  // If a task fails to read, the exception leaves this function and the half-filled profile is
  // released with its pointer.
  ReadTask(*user->lifeSystem, root, "life");
  ReadTask(*user->dailySpin, root, "dailyspin");
  ReadTask(*user->rewardedSpin, root, "rewardedspin");
  return user;
}

std::string CurrentUser::SerializeJSON() const {
  JsonMap items;
  for (const auto& [id, count] : inventory) items.Set(std::to_string(static_cast<int>(id)), count);
  JsonMap scores;
  // Of each level just the best score goes into this form; play counts, the user id and lastSave
  // are written by the XML form alone.
  for (const auto& [number, s] : sessions) scores.Set(std::to_string(number), s.bestScore);
  JsonMap root{{"name", name},
               {"device", hardwareID},
               {"life", lifeSystem->Serialize()},
               {"dailyspin", dailySpin->Serialize()},
               {"rewardedspin", rewardedSpin->Serialize()},
               {"inventory", std::move(items)},
               {"score", std::move(scores)}};
  return JSONUtility::Serialize(JsonValue(std::move(root)));
}

std::shared_ptr<CurrentUser> CurrentUser::DeserializeJSON(std::string_view text) {
  try {
    JsonValue value = JSONUtility::Deserialize(text);
    const JsonMap& root = value.AsMap();
    auto user = std::make_shared<CurrentUser>();
    // An absent or none value keeps what the constructor set; the same holds for the device, the
    // tasks and the inventory below.
    if (const JsonValue* v = root.Find("name"); v && !v->IsNone()) user->name = v->AsString();
    if (const JsonValue* v = root.Find("device"); v && !v->IsNone())
      user->hardwareID = v->AsString();
    auto task = [&](ScheduledTask& t, const char* key) {
      if (const JsonValue* v = root.Find(key); v && !v->IsNone()) t.Deserialize(v->AsMap());
    };
    task(*user->lifeSystem, "life");
    task(*user->dailySpin, "dailyspin");
    task(*user->rewardedSpin, "rewardedspin");
    if (const JsonValue* v = root.Find("inventory"); v && !v->IsNone()) {
      for (const auto& [key, count] : v->AsMap()) {
        int32_t id = 0;
        // A bad key or a count that is not a whole number abandons the whole profile, whereas a
        // whole number outside the range, such as -1, skips that one item.
        if (!ParseInt32(key, id)) throw JsonError("inventory key \"" + key + "\" is not an item");
        if (!count.IsInt()) throw JsonError("count of item " + key + " is not a whole number");
        if (count.AsInt() < 0 || count.AsInt() > kMaxCount) {
          Log::Error("Profile: count " + std::to_string(count.AsInt()) + " of item " + key +
                     " is not a count from 0 to " + std::to_string(kMaxCount) +
                     "; the item is not read");
          continue;
        }
        user->inventory[static_cast<ItemID>(id)] = static_cast<int32_t>(count.AsInt());
      }
    }
    // Has to precede the sum below, as nothing earlier in this function fills the sessions.
    user->ReadScores(root);
    int64_t total = 0;
    for (const auto& [n, s] : user->sessions) total += s.totalCount;
    user->sessionCount = static_cast<int32_t>(std::min<int64_t>(total, kMaxCount));
    return user;
  } catch (const std::exception& e) {
    // Parse errors, wrong value types and task errors all end here, so callers must be ready for
    // null.
    Log::Error(std::string("Profile in key-value form unreadable: ") + e.what());
    return nullptr;
  }
}

namespace {

// Drops the current player when a new world starts. A profile that is still shared elsewhere lives
// on until its last holder lets go.
const ClassReset::Registrar kReset{"CurrentUser.main", ResetWhen::NewWorld, reset_order::kFacts,
                                   [] { CurrentUser::main = nullptr; }};

}  // namespace

}  // namespace chipfall

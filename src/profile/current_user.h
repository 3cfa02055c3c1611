// The player of this device: inventory, statistics, identity and the three timed tasks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/item_id.h"
#include "profile/date_time.h"
#include "profile/user.h"

namespace chipfall {

class DailySpinTask;
class RewardedSpinTask;

/// A stored profile that cannot be read; `node` is where the fault is (may be empty).
class ProfileReadError : public std::runtime_error {
 public:
  ProfileReadError(pugi::xml_node n, const std::string& message)
      : std::runtime_error(message), node(n) {}
  pugi::xml_node node;
};

/// The player profile. Inventory counts are read and written through `operator[]` (a proxy:
/// `user[ItemID::coin] += 100`) or GetItem/SetItem. Counts never go below 0 nor past the
/// 32-bit range: a write outside 0..INT32_MAX is clamped and logged.
class CurrentUser : public User {
 public:
  class LifeSystemTask;

  /// One inventory count, read and written through the profile.
  class ItemProxy {
   public:
    ItemProxy(CurrentUser& user, ItemID id) : user_(user), id_(id) {}
    operator int32_t() const { return user_.GetItem(id_); }  // NOLINT: reads like an int
    ItemProxy& operator=(int64_t value) {
      user_.SetItem(id_, value);
      return *this;
    }
    ItemProxy& operator=(const ItemProxy& other) { return *this = int64_t{int32_t(other)}; }
    ItemProxy& operator+=(int64_t delta) { return *this = int64_t{int32_t(*this)} + delta; }
    ItemProxy& operator-=(int64_t delta) { return *this = int64_t{int32_t(*this)} - delta; }

   private:
    CurrentUser& user_;
    ItemID id_;
  };

  /// The class-wide current profile. Assigning it stores the profile, then schedules its
  /// tasks on the trusted clock (life, daily spin, video spin) and points the inventory
  /// counters at it.
  class MainSlot {
   public:
    MainSlot& operator=(std::shared_ptr<CurrentUser> user);
    MainSlot& operator=(std::nullptr_t);
    CurrentUser* get() const { return user_.get(); }
    CurrentUser* operator->() const { return user_.get(); }
    CurrentUser& operator*() const { return *user_; }
    explicit operator bool() const { return user_ != nullptr; }
    const std::shared_ptr<CurrentUser>& shared() const { return user_; }

   private:
    std::shared_ptr<CurrentUser> user_;
  };

  static inline thread_local MainSlot main;

  /// A new profile with a fresh set of tasks and this device's identifier.
  CurrentUser();
  ~CurrentUser() override;
  CurrentUser(const CurrentUser&) = delete;
  CurrentUser& operator=(const CurrentUser&) = delete;

  std::shared_ptr<LifeSystemTask> lifeSystem;
  std::shared_ptr<DailySpinTask> dailySpin;
  std::shared_ptr<RewardedSpinTask> rewardedSpin;
  /// The online account id; empty while the player has none.
  std::string userID;
  /// The device's unique identifier.
  std::string hardwareID;
  /// Item kind to count; an entry appears at the item's first read.
  std::map<ItemID, int32_t> inventory;
  /// Sessions played over all levels (not stored: the sum of the levels' totalCount).
  int32_t sessionCount = 0;
  /// Reading dropped a value of the stored text (a tampered count): the text is to be kept
  /// under the unreadable-profile key before the next write replaces it.
  bool partlyUnreadable = false;
  /// Trusted time of the last online save.
  std::optional<DateTime> lastSave;

  ItemProxy operator[](ItemID id) { return ItemProxy(*this, id); }
  /// The count; an item without an entry takes its first-start count as its entry.
  int32_t GetItem(ItemID id);
  /// Sets the count (clamped to 0..INT32_MAX); a change sends "Item Count Changed". Does not
  /// save.
  void SetItem(ItemID id, int64_t value);
  /// The first-start count of an item (0, logged, when the configuration has no row for it).
  static int32_t InitialCount(ItemID id);

  /// Applies `logic` to the level's statistic (a zeroed one when missing). Does not save.
  void UpdateLevelStatistic(int32_t levelNumber, const std::function<void(LevelStatistic&)>& logic);
  /// On level 1 and no count differs from its first-start count.
  bool IsEmpty() const;
  /// Same online account and same device.
  bool CompareTo(const CurrentUser& another) const;
  /// Writes the profile to the device.
  void Save();
  /// Schedules the three tasks on the trusted clock (life, daily spin, video spin).
  void ScheduleTasks();

  /// Appends the <user> element to `parent`.
  void Serialize(pugi::xml_node parent) const;
  /// The text of the <user> element, as stored on the device.
  std::string SerializeText() const;
  /// Reads a <user> element; throws ProfileReadError on a missing element or attribute or a
  /// value that is not a number. Counts that are negative or beyond 32 bits are logged and
  /// that item reads its first-start count. The tasks are not scheduled here.
  static std::shared_ptr<CurrentUser> Deserialize(pugi::xml_node element);

  /// The key-value form for an online service.
  std::string SerializeJSON() const;
  /// Reads the key-value form into a new profile; logs a failure and gives null.
  static std::shared_ptr<CurrentUser> DeserializeJSON(std::string_view text);
};

}  // namespace chipfall

// A label showing the player's count of one inventory item, refreshed on request.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/event.h"
#include "framework/item_id.h"

namespace chipfall {

/// Shows the count of `itemID`. Every counter listens to `refresh` and reads the count again
/// when it fires; other screens listen to the same notice to refresh themselves.
class ItemCounter {
 public:
  explicit ItemCounter(ItemID itemID = ItemID::coin);
  ItemCounter(const ItemCounter& other);
  ItemCounter& operator=(const ItemCounter& other);
  ~ItemCounter();

  ItemID itemID;

  /// Raised by RefreshAll.
  static thread_local Event<> refresh;
  /// The current player's count of an item; none when no player is loaded. Set by the profile.
  static thread_local std::function<std::optional<int>(ItemID)> countProvider;

  /// Raises `refresh`: every counter shows the current count.
  static void RefreshAll();
  /// Reads the count again ("0" without a player).
  void Refresh();
  /// The text shown, as of the last refresh.
  const std::string& text() const { return text_; }

 private:
  void Subscribe();
  std::string text_ = "0";
};

}  // namespace chipfall

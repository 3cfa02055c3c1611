// Inventory counters and their shared refresh notice.
#include "presentation/item_counter.h"

namespace chipfall {

// Keeps each counter's text in step with the inventory: construction subscribes it to the event, a
// raise makes it ask the provider again, and destruction removes it.
thread_local Event<> ItemCounter::refresh;
thread_local std::function<std::optional<int>(ItemID)> ItemCounter::countProvider;

ItemCounter::ItemCounter(ItemID id) : itemID(id) {
  Subscribe();
  Refresh();
}

ItemCounter::ItemCounter(const ItemCounter& other) : itemID(other.itemID), text_(other.text_) {
  // The subscribed lambda holds `this`, so a copy needs its own entry; assignment keeps the one it
  // has.
  Subscribe();
}

ItemCounter& ItemCounter::operator=(const ItemCounter& other) {
  itemID = other.itemID;
  text_ = other.text_;
  return *this;
}

ItemCounter::~ItemCounter() {
  refresh.RemoveOwner(this);
}

void ItemCounter::Subscribe() {
  refresh.Add([this] { Refresh(); }, this);
}

void ItemCounter::RefreshAll() {
  refresh.Raise();
}

void ItemCounter::Refresh() {
  std::optional<int> count = countProvider ? countProvider(itemID) : std::nullopt;
  text_ = std::to_string(count.value_or(0));
}

}  // namespace chipfall

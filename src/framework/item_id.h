// Inventory item kinds and their names (used in storage, analytics and text keys).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace chipfall {

/// An inventory item kind; files and the profile store the integer value.
enum class ItemID : int32_t {
  coin = 0,
  life = 1,
  lifeslot = 2,
  extramoves = 10,
  paint = 11,
  surprise = 12,
  pearl = 13,
  spin = 14,
  glove = 100,
  firework = 101,
  tornado = 102,
};

/// Every item kind in the enumeration's order.
inline constexpr std::array<ItemID, 11> allItemIDs{
    ItemID::coin,  ItemID::life,     ItemID::lifeslot, ItemID::extramoves,
    ItemID::paint, ItemID::surprise, ItemID::pearl,    ItemID::spin,
    ItemID::glove, ItemID::firework, ItemID::tornado,
};

/// The item's name as written in keys ("coin", "extramoves"); "" for a value that is not a kind.
constexpr std::string_view ItemIDName(ItemID id) {
  switch (id) {
    case ItemID::coin:
      return "coin";
    case ItemID::life:
      return "life";
    case ItemID::lifeslot:
      return "lifeslot";
    case ItemID::extramoves:
      return "extramoves";
    case ItemID::paint:
      return "paint";
    case ItemID::surprise:
      return "surprise";
    case ItemID::pearl:
      return "pearl";
    case ItemID::spin:
      return "spin";
    case ItemID::glove:
      return "glove";
    case ItemID::firework:
      return "firework";
    case ItemID::tornado:
      return "tornado";
  }
  return "";
}

/// The kind with that name, or none.
constexpr std::optional<ItemID> ItemIDFromName(std::string_view name) {
  for (ItemID id : allItemIDs)
    if (ItemIDName(id) == name) return id;
  return std::nullopt;
}

}  // namespace chipfall

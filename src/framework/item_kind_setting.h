// Reading an item kind named in a setting, for the tables that list items.
#pragma once

#include <optional>
#include <string>

#include "framework/config.h"
#include "framework/item_id.h"

namespace chipfall {

/// The item kind called `name`. An unknown name fails the setting being read (`config`) with
/// "\"NAME\" is not an item kind" and gives none.
inline std::optional<ItemID> ItemKindOrFail(Config& config, const std::string& name) {
  auto id = ItemIDFromName(name);
  if (!id) config.Fail("\"" + name + "\" is not an item kind");
  return id;
}

}  // namespace chipfall

// One row of the first-start inventory: an item kind and the count a new player has of it.
#pragma once

#include <cstdint>

#include "framework/item_id.h"

namespace chipfall {

struct InitialItem {
  ItemID type = ItemID::coin;
  int32_t initialCount = 0;
};

}  // namespace chipfall

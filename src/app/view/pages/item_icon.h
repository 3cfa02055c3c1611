// Procedural icons of the inventory items, for the shop, the wheel and the surprise.
#pragma once

#include "framework/item_id.h"
#include "platform/canvas.h"

namespace chipfall {

/// The item's colour: a coin is gold, lives red, each booster its own hue.
CanvasColor ItemColorOf(ItemID item);
/// An icon of the item, `size` across, centred on `center`.
void DrawItemIcon(Canvas& canvas, ItemID item, Vec2 center, float size, float alpha = 1.0f);

}  // namespace chipfall

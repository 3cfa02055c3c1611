// The level screen's boosters: the bar with the counts, the targeting overlay while a booster
// waits for its slot, each booster's own picture while it works, and refusals.
#pragma once

#include <functional>
#include <string>

#include "app/view/board_layout.h"
#include "platform/canvas.h"

namespace chipfall {

using AddButtonFn = std::function<void(std::string id, RectF rect, std::function<void()> action)>;

/// The multiple-use boosters the level offers, each a round button with its icon and count
/// (a "+" when none are left: the press opens the shop), across `bar`. Faded by `alpha`;
/// buttons are added only when `interactive`.
void DrawBoosterBar(Canvas& canvas, RectF bar, float unit, float alpha, bool interactive,
                    const AddButtonFn& add, const std::string& pressed);

/// While a booster runs: its hint over the board and the cancel button; the slots it may be
/// aimed at ringed while it waits for the pick; the tornado's swirl while it shuffles.
void DrawBoosterOverlay(Canvas& canvas, const BoardLayout& board, float unit, double time,
                        const AddButtonFn& add);

/// The last refusal, shown for two seconds over the board's lower part.
void DrawBoosterRefusal(Canvas& canvas, const BoardLayout& board, float unit);

}  // namespace chipfall

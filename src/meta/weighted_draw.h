// The weighted draw shared by the spin wheel and the surprise reward, and reading and checking
// the rows of its table.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "framework/item_id.h"

namespace chipfall {

class Config;

/// A uniform float in [0, 1]; the platform generator by default.
using UnitRandom = std::function<float()>;

/// Draws an index by weight: r uniform in [0, total], walk the weights in order subtracting
/// each, the first after whose subtraction r <= 0 is chosen. Entries of weight 0 or less are
/// never chosen (also when rounding leaves r above 0 at the end: then the last positive entry).
/// None when no weight is positive.
std::optional<size_t> DrawByWeight(std::span<const float> weights, const UnitRandom& random = {});

/// What is wrong with one reward row of a draw table, or "" when nothing is: the weight must be
/// a positive finite number, the count from 1 to `maxCount`.
std::string CheckRewardRow(float weight, int count, int maxCount);
/// The same check on a row being read: a problem fails the row and gives false.
bool RewardRowPasses(Config& row, float weight, int count, int maxCount);

/// Reads the "item" (an item kind by name), "count", "weight" and "icon" of one reward row. An
/// unknown item kind fails the row and returns false (`item` is then left as it was).
bool ReadRewardRow(Config& row, ItemID& item, int& count, float& weight, std::string& icon);

}  // namespace chipfall

// The weighted draw and its row checks.
#include "meta/weighted_draw.h"

#include <cmath>

#include "framework/config.h"
#include "framework/item_kind_setting.h"
#include "platform/platform_random.h"

namespace chipfall {

// Picks a table index with a chance proportional to its weight, and reads and checks the rows such
// tables are built from. Callers run ReadRewardRow first, then RewardRowPasses on the values it
// filled in. The draw skips unusable weights by itself, so it also copes with a list that was not
// checked.
std::optional<size_t> DrawByWeight(std::span<const float> weights, const UnitRandom& random) {
  double total = 0;
  std::optional<size_t> lastPositive;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > 0 && std::isfinite(weights[i])) {
      total += weights[i];
      lastPositive = i;
    }
  }
  if (!lastPositive) return std::nullopt;
  float u = random ? random() : PlatformRandom::Value();
  // With weights 1, 2, 1 and u = 0.5, r starts at 2, drops to 1 and then to -1, so index 1 is
  // chosen.
  double r = static_cast<double>(u) * total;
  for (size_t i = 0; i < weights.size(); ++i) {
    // Must match the filter of the summing loop, or r would be measured against a different total.
    if (!(weights[i] > 0 && std::isfinite(weights[i]))) continue;
    r -= weights[i];
    if (r <= 0) return i;
  }
  return lastPositive;
}

std::string CheckRewardRow(float weight, int count, int maxCount) {
  // Written as a negated comparison so that NaN is rejected too; weight <= 0 would be false for
  // it.
  if (!(weight > 0) || !std::isfinite(weight))
    return "weight " + std::to_string(weight) + " must be a positive number";
  if (count < 1 || count > maxCount)
    return "count " + std::to_string(count) + " must lie in 1.." + std::to_string(maxCount);
  return {};
}

bool RewardRowPasses(Config& row, float weight, int count, int maxCount) {
  std::string problem = CheckRewardRow(weight, count, maxCount);
  if (!problem.empty()) row.Fail(problem);
  return problem.empty();
}

bool ReadRewardRow(Config& row, ItemID& item, int& count, float& weight, std::string& icon) {
  std::string name;
  row.Value("item", name);
  row.Value("count", count);
  row.Value("weight", weight);
  row.Value("icon", icon);
  auto id = ItemKindOrFail(row, name);
  if (!id) return false;
  item = *id;
  return true;
}

}  // namespace chipfall

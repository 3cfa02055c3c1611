// Binomial intervals, percentiles and top means for the playtest report.
#include "app/sim/sim_statistics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace chipfall {

// Reduces win counts and lists of per-play figures to single numbers for a report. Empty input has
// an answer in each function, 0 or the whole range 0 to 1 for a proportion, so callers need no
// check of their own. Percentile and MeanOfBest take their list by value because they sort it,
// which leaves the caller's order alone.
ProportionInterval WilsonInterval(int64_t successes, int64_t trials, double z) {
  if (trials <= 0) return {0, 1};
  double n = static_cast<double>(trials);
  double p = std::clamp(static_cast<double>(successes) / n, 0.0, 1.0);
  double z2 = z * z;
  double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
  // The exact ends at 0 and n successes are 0 and 1; keep rounding from moving them.
  double low = successes <= 0 ? 0.0 : std::max(0.0, centre - half);
  double high = successes >= trials ? 1.0 : std::min(1.0, centre + half);
  return {low, high};
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Four values at p = 90 give rank 2.7, seven tenths of the way from the third value to the
  // fourth.
  double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size() - 1);
  size_t below = static_cast<size_t>(std::floor(rank));
  // At p = 100 the rank is already the last index, so the upper neighbour has to stop there.
  size_t above = std::min(below + 1, values.size() - 1);
  double t = rank - static_cast<double>(below);
  return values[below] + (values[above] - values[below]) * t;
}

double Mean(const std::vector<double>& values) {
  if (values.empty()) return 0;
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double MeanOfBest(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  // The small slack keeps 20 × 0.05 from rounding up to 2.
  double wanted =
      std::ceil(static_cast<double>(values.size()) * std::clamp(fraction, 0.0, 1.0) - 1e-9);
  size_t count = std::clamp<size_t>(static_cast<size_t>(wanted), 1, values.size());
  std::sort(values.begin(), values.end(), std::greater<>());
  values.resize(count);
  return Mean(values);
}

}  // namespace chipfall

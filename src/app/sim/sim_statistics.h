// Small statistics over the results of many plays: binomial intervals, percentiles, top means.
#pragma once

#include <cstdint>
#include <vector>

namespace chipfall {

/// A two-sided confidence interval of a proportion, both ends in 0..1.
struct ProportionInterval {
  double low = 0;
  double high = 0;
};

/// The normal quantile of a two-sided 95% interval.
inline constexpr double kZ95 = 1.959963984540054;

/// Wilson score interval for `successes` out of `trials`; [0, 1] when there are no trials.
ProportionInterval WilsonInterval(int64_t successes, int64_t trials, double z = kZ95);

/// The p-th percentile (p in 0..100) of `values`, interpolated linearly between the closest
/// ranks (rank p/100 × (n − 1) of the sorted values); 0 for no values.
double Percentile(std::vector<double> values, double p);

/// The median: the 50th percentile.
inline double Median(std::vector<double> values) {
  return Percentile(std::move(values), 50);
}

double Mean(const std::vector<double>& values);

/// The mean of the best (largest) `fraction` of the values: the top ⌈n × fraction⌉ of them,
/// at least one; 0 for no values.
double MeanOfBest(std::vector<double> values, double fraction);

}  // namespace chipfall

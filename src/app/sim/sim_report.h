// The playtest report as a text table, JSON or CSV; the same figures in each.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/sim/sim_summary.h"

namespace chipfall {

/// What the report says about how it was made.
struct SimReportHeader {
  std::string bot;
  uint64_t seed = 1;
  int runs = 0;
};

/// A column-aligned table with a title line; the same for the same plays.
void WriteSimText(std::ostream& out, const SimReportHeader& header,
                  const std::vector<LevelSummary>& levels);
/// One JSON object: {"bot", "seed", "runs", "levels": [{…}, …]}.
void WriteSimJson(std::ostream& out, const SimReportHeader& header,
                  const std::vector<LevelSummary>& levels);
/// A header row (SimCsvColumns) and one row per level.
void WriteSimCsv(std::ostream& out, const std::vector<LevelSummary>& levels);
/// The CSV header names, in order; also the keys of a JSON level object ("stars" is one list
/// there and four columns here).
const std::vector<std::string>& SimCsvColumns();

/// The speed figures, which vary from run to run: overall and per level.
void WriteSimTiming(std::ostream& out, const std::vector<LevelSummary>& levels,
                    const std::vector<double>& levelPlaysPerSecond, int64_t plays, double seconds,
                    int jobs);

}  // namespace chipfall

// Text, JSON and CSV forms of the playtest report.
#include "app/sim/sim_report.h"

#include <charconv>
#include <cstdio>
#include <ostream>

#include "framework/json.h"
#include "platform/float_chars.h"

namespace chipfall {
namespace {

/// Decimals of each kind of figure, the same in every form.
constexpr int kRateDecimals = 4;
// The text table shows the median with one decimal less than this; JSON and CSV use it unchanged.
constexpr int kMovesDecimals = 2;
constexpr int kScoreDecimals = 1;

// Rounds to a fixed number of decimals and keeps trailing zeros, so 0.5 with four decimals is
// 0.5000. Text beyond 63 characters is cut to fit the buffer.
std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

/// The JSON number that prints as the fixed text without its trailing zeros.
JsonValue Number(double v, int decimals) {
  // Room for the largest double with its decimals, so no text is cut.
  char text[400];
  // Going through the text gives JSON the same rounding as CSV: 0.123456 with four decimals prints
  // as 0.1235 and is read back as that number.
  const int length = std::snprintf(text, sizeof text, "%.*f", decimals, v);
  double d = 0;
  // snprintf returns the length the full text would have, or a negative value on failure. Limiting
  // it to what the buffer holds keeps the parser from reading past the stored characters.
  const int used = length < 0                               ? 0
                   : length < static_cast<int>(sizeof text) ? length
                                                            : static_cast<int>(sizeof text) - 1;
  DoubleFromChars(text, text + used, d);
  return JsonValue(d);
}

// Takes a share from 0 to 1 and adds no percent sign: 0.4567 gives 45.7.
std::string Percent(double rate) {
  return Fixed(rate * 100, 1);
}

// Quotes a field only if it holds a comma, a quote or a line break, and doubles the quotes inside:
// 3 "big" pigs becomes "3 ""big"" pigs". Other text passes unchanged.
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Text that already fills the width is returned whole, never cut. The width counts bytes, not
// visible characters.
std::string Pad(const std::string& s, size_t width, bool right) {
  if (s.size() >= width) return s;
  std::string fill(width - s.size(), ' ');
  return right ? fill + s : s + fill;
}

}  // namespace

// The order here must match the order in which WriteSimCsv writes its values, as nothing else ties
// a heading to its figure. The list is built on the first call and lives until the program ends,
// so the reference stays valid.
const std::vector<std::string>& SimCsvColumns() {
  static const std::vector<std::string> columns = {
      "level",      "name",      "runs",      "wins",   "win_rate",   "win_low",      "win_high",
      "stars0",     "stars1",    "stars2",    "stars3", "moves_mean", "moves_median", "moves_best5",
      "score_mean", "score_p10", "score_p90", "frames", "swaps",      "unfinished"};
  return columns;
}

// Formats all cells first, because the column widths depend on the longest cell, and only then
// prints the titles and rows through the same helper.
void WriteSimText(std::ostream& out, const SimReportHeader& h,
                  const std::vector<LevelSummary>& levels) {
  out << "chipfall sim: " << levels.size() << (levels.size() == 1 ? " level" : " levels") << ", "
      << h.runs << (h.runs == 1 ? " run" : " runs") << " each, bot " << h.bot << ", seed " << h.seed
      << "\n";
  out << "win %: share of runs won, with its 95% Wilson interval. moves left: at the moment all "
         "goals were reached, 0 for a lost run; best 5%: mean of the top 5% of runs.\n";
  struct Column {
    const char* title;
    size_t width;
    bool right;
  };
  // These widths are minimums. The columns must agree in number and order with the cells pushed
  // for each level below, since both are matched by index.
  const std::vector<Column> columns = {
      {"level", 5, true},       {"name", 4, false},         {"runs", 5, true},
      {"win %", 6, true},       {"95% interval", 13, true}, {"stars 0/1/2/3", 13, true},
      {"moves mean", 10, true}, {"median", 6, true},        {"best 5%", 7, true},
      {"score mean", 10, true}, {"p10", 7, true},           {"p90", 7, true},
      {"frames", 9, true},      {"unfinished", 10, true}};
  std::vector<std::vector<std::string>> rows;
  for (const LevelSummary& s : levels) {
    // Wins and swaps are left out of this table; the JSON and CSV forms carry them.
    rows.push_back({std::to_string(s.level), s.name, std::to_string(s.runs), Percent(s.winRate),
                    Percent(s.winInterval.low) + "-" + Percent(s.winInterval.high),
                    std::to_string(s.stars[0]) + "/" + std::to_string(s.stars[1]) + "/" +
                        std::to_string(s.stars[2]) + "/" + std::to_string(s.stars[3]),
                    Fixed(s.movesMean, kMovesDecimals), Fixed(s.movesMedian, kMovesDecimals - 1),
                    Fixed(s.movesBest, kMovesDecimals), Fixed(s.scoreMean, kScoreDecimals),
                    Fixed(s.scoreP10, 0), Fixed(s.scoreP90, 0), std::to_string(s.frames),
                    std::to_string(s.unfinished)});
  }
  std::vector<size_t> widths;
  for (size_t c = 0; c < columns.size(); ++c) {
    // The widest of the minimum, the title and the cells decides. The name column starts at 4, but
    // a name of 12 bytes widens it to 12 on every line.
    size_t w = std::max(columns[c].width, std::string(columns[c].title).size());
    for (auto& r : rows) w = std::max(w, r[c].size());
    widths.push_back(w);
  }
  auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (size_t c = 0; c < cells.size(); ++c) {
      // The gap goes before each cell but the first, so columns stay two blanks apart even where a
      // cell fills its width.
      if (c > 0) text += "  ";
      text += Pad(cells[c], widths[c], columns[c].right);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << text << "\n";
  };
  std::vector<std::string> titles;
  for (auto& c : columns) titles.push_back(c.title);
  line(titles);
  for (auto& r : rows) line(r);
}

// Writes one object on a single line, with the playtest's settings at the root and one entry per
// level in the order given. Counts go in as they are, while averages and rates pass through Number
// to be rounded.
void WriteSimJson(std::ostream& out, const SimReportHeader& h,
                  const std::vector<LevelSummary>& levels) {
  JsonList list;
  for (const LevelSummary& s : levels) {
    JsonMap m;
    m.Set("level", JsonValue(s.level));
    m.Set("name", JsonValue(s.name));
    m.Set("runs", JsonValue(s.runs));
    m.Set("wins", JsonValue(s.wins));
    m.Set("win_rate", Number(s.winRate, kRateDecimals));
    m.Set("win_low", Number(s.winInterval.low, kRateDecimals));
    m.Set("win_high", Number(s.winInterval.high, kRateDecimals));
    // The position in this array is the number of stars, so the first entry counts the runs that
    // ended with none. CSV spreads the same figures over stars0 to stars3.
    JsonList stars;
    for (int n : s.stars) stars.push_back(JsonValue(n));
    m.Set("stars", JsonValue(std::move(stars)));
    m.Set("moves_mean", Number(s.movesMean, kMovesDecimals));
    m.Set("moves_median", Number(s.movesMedian, kMovesDecimals));
    m.Set("moves_best5", Number(s.movesBest, kMovesDecimals));
    m.Set("score_mean", Number(s.scoreMean, kScoreDecimals));
    m.Set("score_p10", Number(s.scoreP10, kScoreDecimals));
    m.Set("score_p90", Number(s.scoreP90, kScoreDecimals));
    m.Set("frames", JsonValue(s.frames));
    m.Set("swaps", JsonValue(s.swaps));
    m.Set("unfinished", JsonValue(s.unfinished));
    list.push_back(JsonValue(std::move(m)));
  }
  JsonMap root;
  root.Set("bot", JsonValue(h.bot));
  root.Set("seed", JsonValue(static_cast<int64_t>(h.seed)));
  root.Set("runs", JsonValue(h.runs));
  root.Set("levels", JsonValue(std::move(list)));
  out << JSONUtility::Serialize(JsonValue(std::move(root))) << "\n";
}

// An empty list still gives the heading line. Only the name goes through CsvField, as the other
// values are numbers and need no quoting.
void WriteSimCsv(std::ostream& out, const std::vector<LevelSummary>& levels) {
  const auto& columns = SimCsvColumns();
  for (size_t c = 0; c < columns.size(); ++c) out << (c ? "," : "") << columns[c];
  out << "\n";
  for (const LevelSummary& s : levels) {
    out << s.level << "," << CsvField(s.name) << "," << s.runs << "," << s.wins << ","
        << Fixed(s.winRate, kRateDecimals) << "," << Fixed(s.winInterval.low, kRateDecimals) << ","
        << Fixed(s.winInterval.high, kRateDecimals);
    // Writes one value per array entry, so the array's size has to match the four star headings or
    // the later figures shift to wrong columns.
    for (int n : s.stars) out << "," << n;
    out << "," << Fixed(s.movesMean, kMovesDecimals) << "," << Fixed(s.movesMedian, kMovesDecimals)
        << "," << Fixed(s.movesBest, kMovesDecimals) << "," << Fixed(s.scoreMean, kScoreDecimals)
        << "," << Fixed(s.scoreP10, kScoreDecimals) << "," << Fixed(s.scoreP90, kScoreDecimals)
        << "," << s.frames << "," << s.swaps << "," << s.unfinished << "\n";
  }
}

// Speed is written apart from the three report forms, whose contents depend only on the header and
// the summaries, because timings differ from one run to the next.
void WriteSimTiming(std::ostream& out, const std::vector<LevelSummary>& levels,
                    const std::vector<double>& levelPlaysPerSecond, int64_t plays, double seconds,
                    int jobs) {
  // A zero duration gives a rate of 0 instead of a division by zero, and the thread count is
  // guarded likewise. With 1200 plays in 4 seconds on 6 threads the line shows 300 plays/s and 50
  // per thread.
  double rate = seconds > 0 ? plays / seconds : 0;
  out << "speed: " << plays << " plays in " << Fixed(seconds, 2) << " s on " << jobs
      << (jobs == 1 ? " thread" : " threads") << ": " << Fixed(rate, 0) << " plays/s, "
      << Fixed(jobs > 0 ? rate / jobs : 0, 0) << " per thread\n";
  // The loop below ends with the shorter of the two lists and starts a new line at every sixth
  // level, that is at indexes 0, 6, 12 and so on. The padding keeps the figures in columns.
  out << "speed per level (plays/s on one thread):";
  for (size_t i = 0; i < levels.size() && i < levelPlaysPerSecond.size(); ++i)
    out << (i % 6 == 0 ? "\n " : "") << " " << Pad(std::to_string(levels[i].level), 3, true) << ": "
        << Pad(Fixed(levelPlaysPerSecond[i], 0), 7, true);
  out << "\n";
}

}  // namespace chipfall

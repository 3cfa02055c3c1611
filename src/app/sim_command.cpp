// `chipfall sim`.
#include "app/sim_command.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/booster_bot.h"
#include "app/bot.h"
#include "app/sim/sim_chart.h"
#include "app/sim/sim_report.h"
#include "app/sim/sim_runner.h"

namespace chipfall {
namespace {

// Checks the options of a playtest, copies them into a SimConfig, runs it and writes the results.
// The report goes to `out`, while progress, speed and messages go to `err`, since they may differ
// between equal runs. Bad options or an error from the playtest return 2 before any report is
// written; a chart that fails returns 1 with the report already out.
std::string Clock(double seconds) {
  int s = static_cast<int>(std::lround(std::max(0.0, seconds)));
  char buf[32];
  // 3725 seconds become 1:02:05 and 125 become 2:05.
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
  return buf;
}

}  // namespace

const char* const kSimHelpFooter =
    "The report on stdout depends only on the levels, --runs, --bot and --seed: it is the same\n"
    "byte for byte for any --jobs. Speed figures (plays per second overall and per level) vary\n"
    "from run to run and go to stderr, as does the progress line (only on a terminal).\n"
    "Moves left are counted when all goals are reached, before the completion bonus spends\n"
    "them; a lost run counts 0. The best 5% figure is the mean of the top 5% of the runs.\n"
    "--boosters NAME=N,... (extramoves, paint, pearl, surprise, glove, firework, tornado): each\n"
    "play starts with exactly these boosters. On the page before the level the bot takes the\n"
    "first single-use booster listed that the level offers (one per play, as for a player).\n"
    "The bar's boosters are kept for the end: once a third of the level's moves or fewer are\n"
    "left, the bot uses one per move before its swap, in the order listed: the glove on the\n"
    "slot that matters most to the open goals, the firework on the colour that matters most\n"
    "(else the most common one), the tornado on any chip. Compare a run with and without.";

int RunSim(const SimCommandOptions& o, std::ostream& out, std::ostream& err) {
  if (o.runs < 1) {
    err << "chipfall sim: --runs must be at least 1\n";
    return 2;
  }
  if (o.jobs < 0) {
    err << "chipfall sim: --jobs must be 0 (every core) or more\n";
    return 2;
  }
  if (o.json && o.csv) {
    err << "chipfall sim: choose one of --json and --csv\n";
    return 2;
  }
  // This bot is made only to test the name and is dropped at once, so its seed does not matter.
  if (!MakeBot(o.bot, 1)) {
    err << "chipfall sim: unknown bot \"" << o.bot << "\" (random or greedy)\n";
    return 2;
  }

  SimConfig c;
  if (!o.boosters.empty()) {
    std::string error;
    auto inventory = ParseBoosterInventory(o.boosters, &error);
    if (!inventory) {
      err << "chipfall sim: --boosters: " << error << "\n";
      return 2;
    }
    c.boosters = *inventory;
  }
  c.levels = o.levels;
  c.runs = o.runs;
  c.bot = o.bot;
  c.jobs = o.jobs;
  c.seed = o.seed;
  c.contentRoot = o.contentRoot;
  c.skipDialogues = o.skipDialogues;
  // An explicit choice wins; otherwise the process's own stderr is tested, whatever stream `err`
  // is.
  bool progress = o.progress.value_or(isatty(STDERR_FILENO) == 1);
  bool shown = false;
  if (progress) {
    // Capturing by reference works because RunSimulation makes these calls on this thread, before
    // it returns.
    c.progress = [&](const SimProgress& p) {
      // 200 of 1000 plays done in 4 seconds give 50 plays/s and 16 seconds left; until a play is
      // done both figures are 0.
      double rate = p.seconds > 0 ? p.playsDone / p.seconds : 0;
      double left = rate > 0 ? (p.playsTotal - p.playsDone) / rate : 0;
      // The line is redrawn in place: back to its start, then cleared to the end so a shorter text
      // leaves no remains.
      err << "\r\033[K" << p.levelsDone << "/" << p.levelsTotal << " levels, " << p.playsDone << "/"
          << p.playsTotal << " plays, " << std::lround(rate) << " plays/s, " << Clock(left)
          << " left" << std::flush;
      shown = true;
    };
  }

  SimOutcome result = RunSimulation(c);
  // Wipes the progress line so that what follows on `err` does not run on from it.
  if (shown) err << "\r\033[K" << std::flush;
  if (!result.error.empty()) {
    err << "chipfall sim: " << result.error << "\n";
    return 2;
  }

  // Plays that spend boosters are told apart from plays without in the report's title.
  SimReportHeader header{o.boosters.empty() ? o.bot : o.bot + " with " + o.boosters, o.seed,
                         o.runs};
  if (o.json)
    WriteSimJson(out, header, result.levels);
  else if (o.csv)
    WriteSimCsv(out, result.levels);
  else
    WriteSimText(out, header, result.levels);
  // Flushed before the speed figures, so the report comes first where both streams share a
  // terminal.
  out << std::flush;

  WriteSimTiming(err, result.levels, result.levelPlaysPerSecond,
                 static_cast<int64_t>(result.plays.size()), result.seconds, result.jobs);
  if (result.logged > 0)
    err << "chipfall sim: the games logged " << result.logged
        << " warnings and errors; the first: " << result.firstLogged << "\n";

  int status = 0;
  if (!o.chart.empty()) {
    std::string error;
    if (!WriteDifficultyChart(o.chart, result.levels, header, &error)) {
      err << "chipfall sim: " << error << "\n";
      status = 1;
    }
  }
  return status;
}

}  // namespace chipfall

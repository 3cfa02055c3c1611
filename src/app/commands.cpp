// Subcommand table of the `chipfall` program.
#include "app/commands.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/check_command.h"
#include "app/check_hooks.h"
#include "app/play_command.h"
#include "app/run_command.h"
#include "app/shot_command.h"
#include "app/sim_command.h"
#include "framework/utf8.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace chipfall {
namespace {

/// A whole number from `low` to `high` written in plain digits: no sign, no wrap-around of a
/// negative value into a huge unsigned one, nothing that does not fit.
CLI::Validator WholeNumber(uint64_t low, uint64_t high) {
  // The range text is built once and used twice: in the refusal message and as the validator's
  // description, which CLI11 shows in the help.
  std::string range = std::to_string(low) + " to " + std::to_string(high);
  // The lambda takes the bounds and the text by value, because CLI11 keeps the validator and calls
  // it during parsing, long after this function has returned.
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        // The largest 64-bit value has 20 digits, so longer text is refused before the loop, even
        // when it is padded with leading zeros. Empty text is refused here too.
        bool digits = !text.empty() && text.size() <= 20 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
        uint64_t v = 0;
        if (digits) {
          for (char c : text) {
            // The test comes before the multiplication, since an unsigned overflow would wrap
            // silently. For 18446744073709551615 the last step has v = 1844674407370955161 and
            // digit 5; the limit (UINT64_MAX - 5) / 10 equals v, so it passes. With a last digit
            // of 6 the limit is one lower and the text is refused.
            if (v > (UINT64_MAX - static_cast<uint64_t>(c - '0')) / 10) {
              digits = false;
              break;
            }
            v = v * 10 + static_cast<uint64_t>(c - '0');
          }
        }
        // `digits` has to be tested as well as the range: after an overflow v holds only the
        // leading part of the number, which might lie between the bounds.
        if (!digits || v < low || v > high)
          return "\"" + text + "\" is not a whole number from " + range;
        // For a CLI11 validator an empty string means the value is accepted; other text is the
        // error to print.
        return {};
      },
      range);
}

// 2^32 - 1, the largest value of an unsigned 32-bit number.
constexpr uint64_t kMaxSeed = 4294967295u;
// 2^31 - 1, the largest value of a signed 32-bit number, so a count that passes the check cannot
// turn negative in an int.
constexpr uint64_t kMaxInt = 2147483647u;

}  // namespace

// Options are bound by reference to the local structs below, and parsing fills them in place. They
// must therefore stay alive until the parse is done; after it, the first subcommand found parsed
// gets its struct, with the content folder copied in.
int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Chipfall, a match-three puzzle game"};
  // No subcommand is allowed as well as one: a bare `chipfall` falls through every branch below
  // and starts the window game with default options.
  app.require_subcommand(0, 1);
  // This option belongs to the program and not to a subcommand, so it is written before the
  // subcommand's name. An empty value means the shipped content.
  std::string contentRoot;
  app.add_option("--content", contentRoot, "folder of the game content (default: the shipped one)");

  PlayOptions playOptions;
  // The size is kept as text during parsing and split afterwards. When it stays empty, the width
  // and height already in the options struct are left alone.
  std::string playSize;
  auto* play = app.add_subcommand("play", "play the game in a window");
  play->add_option("--data", playOptions.dataDir,
                   "folder of the saved game (default: the user data folder)");
  play->add_option("--trace", playOptions.traceFile,
                   "write one JSON line per page shown and per move");
  play->add_option("--size", playSize, "window size in logical pixels, WxH (default 540x960)");
  play->add_option("--seed", playOptions.seed, "random seed (same seed, same boards)")
      ->check(WholeNumber(0, kMaxSeed));
  play->add_option("--level", playOptions.level,
                   "open this level's start page as soon as the map shows, whatever the progress")
      ->check(CLI::PositiveNumber);
  play->add_option("--time-server", playOptions.timeServers,
                   "network time server host[:port] (repeatable)");

  ShotOptions shot;
  std::string shotSize;
  auto* shotCmd = app.add_subcommand("shot", "render a level position or a page to a PNG");
  // Not required by the parser, unlike the level of `run`, because --page can name the picture
  // instead.
  shotCmd->add_option("level", shot.level, "level file or catalogue number");
  shotCmd->add_option("--page", shot.page,
                      "render this page (LevelList, LevelSelectedPopup, YouWin, ...)");
  shotCmd->add_option("--seed", shot.seed, "random seed (same seed, same game)")
      ->check(WholeNumber(0, kMaxSeed));
  shotCmd->add_option("--moves", shot.moves,
                      "actions to play first, as chipfall run --moves takes them");
  shotCmd->add_option("--frames", shot.frames,
                      "frames to play after the level starts (default: until it waits)")
      ->check(WholeNumber(0, kMaxInt));
  shotCmd->add_option("--out", shot.out, "PNG file to write")->required();
  shotCmd->add_option("--size", shotSize, "picture size in logical pixels, WxH (default 540x960)");

  RunOptions run;
  auto* runCmd = app.add_subcommand("run", "play one level headless and print the result");
  runCmd->add_option("level", run.level, "level file or catalogue number")->required();
  runCmd->add_option("--seed", run.seed, "random seed (same seed, same game)")
      ->check(WholeNumber(0, kMaxSeed));
  runCmd->add_option("--frames", run.frames, "frames to play at 60 per second")
      ->check(WholeNumber(0, kMaxInt));
  runCmd->add_option("--moves", run.moves,
                     "actions to play: \"x,y,dir chain:x,y/x,y tap:x,y booster:NAME@x,y ...\"");
  runCmd->add_option("--bot", run.bot, "let a bot play until the level ends: random or greedy");
  runCmd->add_flag("--json", run.json, "print one JSON object");
  runCmd->add_flag("--trace", run.trace, "print one JSON line per action");
  runCmd->add_flag("--skip-dialogues", run.skipDialogues, "leave the level's dialogue out");
  runCmd->footer(kRunHelpFooter);

  std::vector<std::string> checkPaths;
  auto* check = app.add_subcommand("check", "validate content and level files");
  check->add_option("paths", checkPaths, "files or folders (default: the shipped content)");

  SimCommandOptions sim;
  auto* simCmd = app.add_subcommand("sim",
                                    "let a bot play levels many times on every core and "
                                    "report win rate, stars, moves left and score per level");
  simCmd->add_option("levels", sim.levels, "level files or catalogue numbers (default: all)");
  // capture_default_str reads the field at this moment for the help text, so a default has to be
  // set in the struct before the option is added. At least one run is demanded.
  simCmd->add_option("--runs", sim.runs, "plays of each level")
      ->capture_default_str()
      ->check(WholeNumber(1, kMaxInt));
  simCmd->add_option("--bot", sim.bot, "random or greedy")->capture_default_str();
  simCmd->add_option("--boosters", sim.boosters,
                     "NAME=N,...: every play starts with these boosters and the bot spends "
                     "them (see below)");
  simCmd->add_option("--jobs", sim.jobs, "threads (default: every core)")
      ->check(WholeNumber(0, 4096));
  simCmd->add_option("--seed", sim.seed, "random seed of the whole playtest")
      ->capture_default_str()
      ->check(WholeNumber(0, kMaxSeed));
  simCmd->add_flag("--json", sim.json, "print one JSON object");
  simCmd->add_flag("--csv", sim.csv, "print CSV, one row per level");
  simCmd->add_flag("--skip-dialogues", sim.skipDialogues, "leave the levels' dialogues out");
  simCmd->add_option("--chart", sim.chart, "write the difficulty curve to this PNG file");
  simCmd->footer(kSimHelpFooter);

  // The macro catches CLI11's exceptions and returns from this function with the exit status. A
  // request for help also leaves here, so nothing below runs on a half-filled struct.
  CLI11_PARSE(app, argc, argv);

  // Checked once for all subcommands, before one of them starts to load anything.
  if (!contentRoot.empty()) {
    std::error_code ec;
    // The error_code overload gives false instead of throwing when the path cannot be examined, so
    // such a failure ends in the message below.
    if (!std::filesystem::is_directory(contentRoot, ec)) {
      std::cerr << "chipfall: the content folder \"" << EscapedText(contentRoot) << "\" "
                << (std::filesystem::exists(contentRoot, ec) ? "is not a folder" : "does not exist")
                << "\n";
      return 1;
    }
  }

  if (simCmd->parsed()) {
    sim.contentRoot = contentRoot;
    return RunSim(sim, std::cout, std::cerr);
  }

  if (runCmd->parsed()) {
    // Whether --moves was given is recorded apart from its value, so that an empty list of moves
    // can be told from no list.
    run.movesGiven = runCmd->count("--moves") > 0;
    run.contentRoot = contentRoot;
    return RunLevel(run, std::cout, std::cerr);
  }
  if (check->parsed()) {
    // Muted before the check starts, so that log output does not mix with the report written to
    // std::cout.
    Log::MuteDefaultSink(true);
    // With --content and no paths, that folder is checked; loose levels use its templates.
    if (checkPaths.empty())
      checkPaths.push_back(contentRoot.empty() ? Resources::Root().string() : contentRoot);
    return RunCheck(checkPaths, std::cout, DefaultCheckHooks(), contentRoot);
  }
  if (shotCmd->parsed()) {
    // An empty size skips the parse and keeps the defaults. A malformed one ends with status 2,
    // whereas a bad content folder gives 1.
    if (!shotSize.empty() && !ParseWindowSize(shotSize, shot.width, shot.height)) {
      std::cerr << "chipfall shot: --size \"" << shotSize << "\" is not WxH (200..4000 each)\n";
      return 2;
    }
    shot.contentRoot = contentRoot;
    return RunShot(shot, std::cout, std::cerr);
  }
  // Reached both for `play` and when no subcommand was named; in the second case playSize is empty
  // and this test passes over it.
  if (!playSize.empty() && !ParseWindowSize(playSize, playOptions.width, playOptions.height)) {
    std::cerr << "chipfall play: --size \"" << playSize << "\" is not WxH (200..4000 each)\n";
    return 2;
  }
  playOptions.contentRoot = contentRoot;
  return RunPlay(playOptions);
}

}  // namespace chipfall

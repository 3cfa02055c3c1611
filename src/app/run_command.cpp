// `chipfall run`.
#include "app/run_command.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/bot.h"
#include "app/headless_game.h"
#include "app/move_list.h"
#include "board/playing_mode.h"
#include "framework/json.h"
#include "framework/xml_config.h"
#include "level/level_design.h"
#include "platform/log.h"

namespace chipfall {
namespace {

// Plays one level on a HeadlessGame and reports how it ended, as plain text or as one JSON object.
// RunLevel works in stages on the same game: it starts the level, advances it, plays the listed
// actions, lets a bot go on from there and prints the result. Trace lines go to the same stream as
// the result and come before it, while problems go to the error stream. An unknown level or bot
// ends the run at once with status 2; the other problems set status 1 and the result is still
// printed.
std::string HashText(uint64_t h) {
  char buf[20];
  // Sixteen digits and the terminator fit in the 20 bytes. The zero padding gives each hash the
  // same length: 255 becomes 00000000000000ff.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// Score, moves and hash are read from the game as it stands now, so call this right after the
// action is played and before the next one.
void TraceLine(std::ostream& out, const HeadlessGame& g, int index, const PlayerAction& action,
               ActionOutcome outcome) {
  JsonMap m;
  m.Set("move", JsonValue(ActionText(action)));
  m.Set("index", JsonValue(index));
  m.Set("outcome", JsonValue(std::string(ActionOutcomeName(outcome))));
  m.Set("score", JsonValue(g.score()));
  m.Set("moves", JsonValue(g.movesLeft()));
  // The hash goes out as text because many JSON readers keep numbers as doubles, which are exact
  // only up to 2^53.
  m.Set("hash", JsonValue(HashText(g.BoardHash())));
  out << JSONUtility::Serialize(JsonValue(std::move(m))) << "\n";
}

}  // namespace

const char* const kRunHelpFooter =
    "Actions of --moves, separated by blanks (x to the right, y upwards from 0,0):\n"
    "  x,y,dir              swap the piece at x,y with its neighbour; dir: right, up, left, down\n"
    "  chain:x,y/x,y/...    draw a chain through two or more slots and release it on the last\n"
    "  tap:x,y              tap one slot\n"
    "  booster:NAME         use a booster: extramoves, paint, pearl or surprise\n"
    "  booster:NAME@x,y     use a booster on the slot x,y: glove, firework or tornado\n"
    "Each action is played when the board waits for the player. An action the level's rule does\n"
    "not take, a bad one, a refused one or one off the board is reported on stderr by its place\n"
    "in the list (\"move 3 ...\") and the run goes on; the exit status is then 1.\n"
    "--trace prints one JSON line per action played: move (the action as written above), index,\n"
    "outcome (kept, refused, off-board or unsupported), score, moves left and the board hash.";

int RunLevel(const RunOptions& o, std::ostream& out, std::ostream& err) {
  HeadlessGame::Options go;
  go.contentRoot = o.contentRoot;
  go.seed = o.seed;
  go.skipDialogues = o.skipDialogues;
  go.skipIdleFrames = o.skipIdleFrames;
  HeadlessGame game(std::move(go));
  std::string error;
  auto design = game.FindLevel(o.level, &error);
  if (!design) {
    err << "chipfall run: " << error << "\n";
    return 2;
  }
  game.Start(*design);
  int status = 0;
  // A positive frame count replaces the wait for the board, so the first listed action is then
  // played at whatever point those frames reach.
  if (o.frames > 0) {
    game.Step(o.frames);
  } else {
    // Listed actions may begin with the choice on the pre-level booster page.
    game.RunUntilWaiting(6000, o.movesGiven);
  }
  if (o.movesGiven) {
    auto moves = ParseMoves(o.moves);
    // Bad entries stay in the parsed list with their error text, which keeps i + 1 equal to the
    // place the user typed, even after a faulty one.
    for (size_t i = 0; i < moves.size(); ++i) {
      auto& m = moves[i];
      if (!m.error.empty()) {
        err << "move " << i + 1 << " \"" << m.text << "\": " << m.error << "\n";
        status = 1;
        continue;
      }
      // Asked before each action, since an earlier one may have ended the level; the actions left
      // over are then reported one by one.
      if (game.ended()) {
        err << "move " << i + 1 << " \"" << m.text << "\": the level has already ended\n";
        status = 1;
        continue;
      }
      auto outcome = game.Play(m.action);
      std::string why = game.TakeRefusal();
      // A null problem means the outcome needs no report. The refusal text only adds detail behind
      // the problem.
      if (const char* problem = ActionProblem(m.action, outcome)) {
        err << "move " << i + 1 << " \"" << m.text << "\": " << problem
            << (why.empty() ? "" : ": " + why) << "\n";
        status = 1;
      }
      // Refused actions are traced too, but entries skipped above are not, so the index can jump:
      // with a malformed second action the trace shows 1, then 3.
      if (o.trace) TraceLine(out, game, static_cast<int>(i) + 1, m.action, outcome);
    }
  }
  // The bot takes over the position the listed actions left behind. Its trace indexes are the ones
  // PlayWith hands to the callback.
  if (!o.bot.empty()) {
    auto bot = MakeBot(o.bot, static_cast<int>(o.seed));
    if (!bot) {
      err << "chipfall run: unknown bot \"" << o.bot << "\" (random or greedy)\n";
      return 2;
    }
    game.PlayWith(*bot, [&](int index, const PlayerAction& action, ActionOutcome outcome) {
      if (o.trace) TraceLine(out, game, index, action, outcome);
    });
  }

  // A level that could not be built, or whose pieces never settled, is an error, not a play.
  std::string playError = game.error();
  // The result is printed even after a play error, so a JSON reader finds the reason in the
  // "error" key, which is absent otherwise.
  if (!playError.empty()) {
    err << "chipfall run: level " << design->number << " cannot be played: " << playError << "\n";
    status = 1;
  }

  // A lost level earns no stars, whatever its score reached.
  const int stars = game.result() == "lose" ? 0 : game.stars();
  if (o.json) {
    JsonMap m;
    m.Set("level", JsonValue(design->number));
    m.Set("seed", JsonValue(static_cast<int64_t>(o.seed)));
    m.Set("result", JsonValue(game.result()));
    if (!playError.empty()) m.Set("error", JsonValue(playError));
    m.Set("mode", JsonValue(std::string(PlayingModeName(game.mode()))));
    m.Set("moves", JsonValue(game.movesLeft()));
    m.Set("movesAtTarget", JsonValue(game.movesLeftAtTarget()));
    m.Set("score", JsonValue(game.score()));
    m.Set("stars", JsonValue(stars));
    m.Set("frames", JsonValue(static_cast<int64_t>(game.frames())));
    // Each text line of the board becomes one array element; getline drops the line ends, and a
    // final one adds no empty row.
    JsonList rows;
    std::stringstream bs(game.BoardText());
    std::string line;
    while (std::getline(bs, line)) rows.push_back(JsonValue(line));
    m.Set("board", JsonValue(std::move(rows)));
    out << JSONUtility::Serialize(JsonValue(std::move(m))) << "\n";
  } else {
    out << "result " << game.result() << "\n";
    out << "mode " << PlayingModeName(game.mode()) << "\n";
    out << "moves " << game.movesLeft() << "\n";
    out << "score " << game.score() << "\n";
    out << "stars " << stars << "\n";
    out << "frames " << game.frames() << "\n";
    out << game.BoardText();
  }
  return status;
}

}  // namespace chipfall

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

std::string HashText(uint64_t h) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

void TraceLine(std::ostream& out, const HeadlessGame& g, int index, int2 from, Side side,
               const char* outcome) {
  JsonMap m;
  m.Set("move", JsonValue(std::to_string(from.x) + "," + std::to_string(from.y) + "," +
                          MoveDirectionName(side)));
  m.Set("index", JsonValue(index));
  m.Set("outcome", JsonValue(std::string(outcome)));
  m.Set("score", JsonValue(g.score()));
  m.Set("moves", JsonValue(g.movesLeft()));
  m.Set("hash", JsonValue(HashText(g.BoardHash())));
  out << JSONUtility::Serialize(JsonValue(std::move(m))) << "\n";
}

}  // namespace

int RunLevel(const RunOptions& o, std::ostream& out, std::ostream& err) {
  HeadlessGame::Options go;
  go.contentRoot = o.contentRoot;
  go.seed = o.seed;
  HeadlessGame game(std::move(go));
  std::string error;
  auto design = game.FindLevel(o.level, &error);
  if (!design) {
    err << "chipfall run: " << error << "\n";
    return 2;
  }
  game.Start(*design);
  int status = 0;
  if (o.frames > 0) {
    game.Step(o.frames);
  } else {
    game.RunUntilWaiting();
  }
  if (o.movesGiven) {
    auto moves = ParseMoves(o.moves);
    for (size_t i = 0; i < moves.size(); ++i) {
      auto& m = moves[i];
      if (!m.error.empty()) {
        err << "move " << i + 1 << " \"" << m.text << "\": " << m.error << "\n";
        status = 1;
        continue;
      }
      if (game.ended()) {
        err << "move " << i + 1 << " \"" << m.text << "\": the level has already ended\n";
        status = 1;
        continue;
      }
      auto outcome = game.Swap(m.from, m.side);
      const char* name = "kept";
      if (outcome == HeadlessGame::SwapOutcome::OffBoard) {
        err << "move " << i + 1 << " \"" << m.text << "\": off the board\n";
        name = "off-board";
        status = 1;
      } else if (outcome == HeadlessGame::SwapOutcome::Refused) {
        err << "move " << i + 1 << " \"" << m.text << "\": not a legal swap\n";
        name = "refused";
        status = 1;
      }
      if (o.trace) TraceLine(out, game, static_cast<int>(i) + 1, m.from, m.side, name);
    }
  }
  if (!o.bot.empty()) {
    auto bot = MakeBot(o.bot, static_cast<int>(o.seed));
    if (!bot) {
      err << "chipfall run: unknown bot \"" << o.bot << "\" (random or greedy)\n";
      return 2;
    }
    game.PlayWith(*bot, [&](int index, int2 from, Side side, HeadlessGame::SwapOutcome outcome) {
      if (o.trace)
        TraceLine(out, game, index, from, side,
                  outcome == HeadlessGame::SwapOutcome::Refused ? "refused" : "kept");
    });
  }

  // A lost level earns no stars, whatever its score reached.
  const int stars = game.result() == "lose" ? 0 : game.stars();
  if (o.json) {
    JsonMap m;
    m.Set("level", JsonValue(design->number));
    m.Set("seed", JsonValue(static_cast<int64_t>(o.seed)));
    m.Set("result", JsonValue(game.result()));
    m.Set("mode", JsonValue(std::string(PlayingModeName(game.mode()))));
    m.Set("moves", JsonValue(game.movesLeft()));
    m.Set("movesAtTarget", JsonValue(game.movesLeftAtTarget()));
    m.Set("score", JsonValue(game.score()));
    m.Set("stars", JsonValue(stars));
    m.Set("frames", JsonValue(static_cast<int64_t>(game.frames())));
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

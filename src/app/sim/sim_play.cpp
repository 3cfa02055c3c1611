// One bot play of a level on a headless game.
#include "app/sim/sim_play.h"

#include "app/bot.h"
#include "app/headless_game.h"
#include "board/project.h"
#include "framework/urandom.h"
#include "level/level_design.h"
#include "platform/platform_random.h"
#include "presentation/ui_assistant.h"

namespace chipfall {
namespace {

uint64_t SplitMix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

/// A bot play never needs more swaps than this; a rule that keeps refusing stops here.
constexpr int kMaxSwaps = 10000;

}  // namespace

uint64_t PlaySeed(uint64_t seed, int level, int run) {
  uint64_t h = SplitMix(seed);
  h = SplitMix(h ^ static_cast<uint32_t>(level));
  return SplitMix(h ^ (static_cast<uint64_t>(static_cast<uint32_t>(run)) << 1));
}

PlayResult PlayLevel(HeadlessGame& game, const LevelDesign& design, const std::string& botName,
                     uint64_t seed, const BoosterInventory& boosters) {
  game.PrepareNewPlay(seed);
  // The bot is seeded as `chipfall run --seed` seeds it, so that any play can be replayed there.
  auto bot = MakeBot(botName, static_cast<int>(seed));
  if (bot && !boosters.empty()) {
    BoosterBot::FillInventory(boosters);
    bot = std::make_unique<BoosterBot>(std::move(bot), boosters);
  }

  PlayResult r;
  int64_t firstFrame = game.frames();
  game.Start(design);
  if (bot) r.swaps = game.PlayWith(*bot, {}, kMaxSwaps + 1);

  r.error = game.error();
  r.unfinished = !game.ended();
  r.won = !r.unfinished && game.result() == "win";
  r.stars = r.won ? game.stars() : 0;
  // The session remembers the moves left when the goals were reached, before the bonus.
  int atTarget = game.movesLeftAtTarget();
  r.movesLeft = r.won ? std::max(0, atTarget >= 0 ? atTarget : game.movesLeft()) : 0;
  r.score = game.score();
  r.frames = game.frames() - firstFrame;
  return r;
}

}  // namespace chipfall

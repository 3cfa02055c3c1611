// Floating score numbers.
#include "board/score_effect.h"

#include <algorithm>

#include "platform/class_reset.h"
#include "platform/game_time.h"

namespace chipfall {
namespace {
// Keeps this thread's floating scores in one list. ShowScore appends an entry stamped with game
// time, and Active drops those older than lifetime before returning the list itself, so a later
// call may change what the caller holds.
std::vector<ScoreEffect::Entry>& Entries() {
  static thread_local std::vector<ScoreEffect::Entry> e;
  return e;
}
// Scores of an earlier world carry times of its clock; a new world starts without them.
const ClassReset::Registrar kReset{"ScoreEffect", ResetWhen::NewWorld, reset_order::kFacts,
                                   [] { Entries().clear(); }};
}  // namespace

void ScoreEffect::ShowScore(const float3& position, int score, ItemColor color, float scale) {
  if (score <= 0) return;
  auto& e = Entries();
  double now = GameTime::time();
  // Bounds the list when nobody calls Active. Only expired entries go, so more than 64 young ones
  // can still stand together.
  if (e.size() > 64) {
    e.erase(std::remove_if(e.begin(), e.end(), [&](auto& x) { return now - x.born > lifetime; }),
            e.end());
  }
  e.push_back({position, score, color, scale, now});
}

const std::vector<ScoreEffect::Entry>& ScoreEffect::Active() {
  auto& e = Entries();
  double now = GameTime::time();
  e.erase(std::remove_if(e.begin(), e.end(), [&](auto& x) { return now - x.born > lifetime; }),
          e.end());
  return e;
}

void ScoreEffect::Clear() {
  Entries().clear();
}

}  // namespace chipfall

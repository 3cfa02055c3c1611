// The live objects that hold back gravity while they work (destroying pieces, mixes, strikes).
#include "board/gravity_lockers.h"

#include <algorithm>
#include <vector>

#include "board/level_rule.h"
#include "board/session_info.h"
#include "platform/class_reset.h"
#include "platform/scene_object.h"
#include "platform/scheduler.h"

namespace chipfall {

namespace {
std::vector<Ref<SceneObject>>& Lockers() {
  static thread_local std::vector<Ref<SceneObject>> lockers;
  return lockers;
}
}  // namespace

void GravityLockers::Add(SceneObject* object) {
  if (Contains(object)) return;
  Lockers().emplace_back(object);
  // The board's wait before its next match starts again.
  const auto& session = SessionInfo::current;
  if (session && session->rule) session->rule->lockersWake.Raise();
}

namespace {
// Chips waiting to fall sleep while gravity is held; they test again once it is released.
void Released(bool wasHeld) {
  if (wasHeld && Lockers().empty()) Scheduler::WakeAll();
}
}  // namespace

void GravityLockers::Remove(SceneObject* object) {
  auto& v = Lockers();
  bool held = !v.empty();
  v.erase(std::remove_if(v.begin(), v.end(), [&](auto& r) { return r.Holds(object); }), v.end());
  Released(held);
}

bool GravityLockers::Empty() {
  return Lockers().empty();
}

bool GravityLockers::Contains(SceneObject* object) {
  for (auto& r : Lockers())
    if (r.Holds(object)) return true;
  return false;
}

void GravityLockers::Purge() {
  auto& v = Lockers();
  bool held = !v.empty();
  v.erase(std::remove_if(v.begin(), v.end(), [](auto& r) { return !r.get(); }), v.end());
  Released(held);
}

void GravityLockers::Clear() {
  bool held = !Lockers().empty();
  Lockers().clear();
  Released(held);
}
size_t GravityLockers::Count() {
  return Lockers().size();
}

namespace {

const ClassReset::Registrar kReset{"GravityLockers", ResetWhen::NewWorld, reset_order::kFacts,
                                   [] { GravityLockers::Clear(); }};

}  // namespace

}  // namespace chipfall

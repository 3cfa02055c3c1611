// The live objects that hold back gravity while they work (destroying pieces, mixes, strikes).
#include "board/gravity_lockers.h"

#include <cstdint>
#include <vector>

#include "board/level_rule.h"
#include "board/session_info.h"
#include "platform/class_reset.h"
#include "platform/scene_object.h"
#include "platform/scheduler.h"

namespace chipfall {

namespace {

// The lockers in no particular order (only whether there are any, and whether one object is
// among them, is ever asked), with each live locker's place found from its scene handle, so
// adding, finding and removing one do not search the list. An entry whose object has gone
// stays until it is purged.
struct LockerSet {
  struct Entry {
    Ref<SceneObject> object;
    uint32_t handle;  // kNoHandle for an entry added without an object
  };
  static constexpr uint32_t kNoHandle = UINT32_MAX;
  std::vector<Entry> entries;
  /// By handle index: 1 + the place of the entry last made for that handle, or 0.
  std::vector<uint32_t> places;

  static LockerSet& Get() {
    static thread_local LockerSet set;
    return set;
  }
  /// The place of the entry holding a live object, or -1.
  long Find(SceneObject* object) const {
    const uint32_t h = object->handleIndex();
    if (h >= places.size() || places[h] == 0) return -1;
    const size_t i = places[h] - 1;
    return entries[i].object.Holds(object) ? static_cast<long>(i) : -1;
  }
  void Insert(SceneObject* object) {
    const uint32_t h = object->handleIndex();
    if (h >= places.size()) places.resize(h + 1, 0);
    entries.push_back({Ref<SceneObject>(object), h});
    places[h] = static_cast<uint32_t>(entries.size());
  }
  /// Takes the entry at `i` out; the last one fills its place.
  void Erase(size_t i) {
    const uint32_t h = entries[i].handle;
    if (h < places.size() && places[h] == i + 1) places[h] = 0;
    const size_t last = entries.size() - 1;
    if (i != last) {
      entries[i] = entries[last];
      const uint32_t moved = entries[i].handle;
      if (moved < places.size() && places[moved] == last + 1)
        places[moved] = static_cast<uint32_t>(i + 1);
    }
    entries.pop_back();
  }
  /// Takes out every entry for which `gone` holds.
  template <class Gone>
  void EraseIf(Gone&& gone) {
    for (size_t i = entries.size(); i-- > 0;)
      if (gone(entries[i].object)) Erase(i);
  }
  void Clear() {
    entries.clear();
    places.clear();
  }
};

}  // namespace

void GravityLockers::Add(SceneObject* object) {
  if (Contains(object)) return;
  auto& set = LockerSet::Get();
  if (object)
    set.Insert(object);
  else
    set.entries.push_back({Ref<SceneObject>(), LockerSet::kNoHandle});
  // The board's wait before its next match starts again.
  const auto& session = SessionInfo::current;
  if (session && session->rule) session->rule->lockersWake.Raise();
}

namespace {
// Chips waiting to fall sleep while gravity is held; they test again once it is released.
void Released(bool wasHeld) {
  if (wasHeld && LockerSet::Get().entries.empty()) Scheduler::WakeAll();
}
}  // namespace

void GravityLockers::Remove(SceneObject* object) {
  auto& set = LockerSet::Get();
  const bool held = !set.entries.empty();
  if (!object) {
    // Nothing: the entries whose objects have gone.
    set.EraseIf([](const Ref<SceneObject>& r) { return r.Holds(nullptr); });
  } else if (long i = set.Find(object); i >= 0) {
    set.Erase(static_cast<size_t>(i));
  }
  Released(held);
}

bool GravityLockers::Empty() {
  return LockerSet::Get().entries.empty();
}

bool GravityLockers::Contains(SceneObject* object) {
  auto& set = LockerSet::Get();
  if (object) return set.Find(object) >= 0;
  for (auto& e : set.entries)
    if (e.object.Holds(nullptr)) return true;
  return false;
}

void GravityLockers::Purge() {
  auto& set = LockerSet::Get();
  const bool held = !set.entries.empty();
  set.EraseIf([](const Ref<SceneObject>& r) { return !r.get(); });
  Released(held);
}

void GravityLockers::Clear() {
  const bool held = !LockerSet::Get().entries.empty();
  LockerSet::Get().Clear();
  Released(held);
}
size_t GravityLockers::Count() {
  return LockerSet::Get().entries.size();
}

namespace {

const ClassReset::Registrar kReset{"GravityLockers", ResetWhen::NewWorld, reset_order::kFacts,
                                   [] { GravityLockers::Clear(); }};

}  // namespace

}  // namespace chipfall

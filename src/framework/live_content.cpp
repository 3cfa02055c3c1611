// Live objects and the per-thread list of them.
#include "framework/live_content.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <utility>

#include "framework/content.h"
#include "platform/class_reset.h"

namespace chipfall {

/// The per-thread lists of live objects: every one, and those of each kind asked for.
struct LiveLists {
  static constexpr size_t kMaxKinds = 32;
  std::vector<ILiveContent*> all;
  std::vector<std::unique_ptr<ILiveContent::Kind>> kinds;
  /// Killed objects still in the lists: how many, the first place in `all` holding one, and
  /// how many in each kind list.
  size_t pending = 0;
  size_t firstPending = 0;
  std::array<uint32_t, kMaxKinds> kindPending{};

  static LiveLists& Get() {
    static thread_local LiveLists lists;
    return lists;
  }

  /// Drops the killed objects from the lists holding them, keeping the order.
  void Flush() {
    if (pending == 0) return;
    pending = 0;
    for (size_t k = 0; k < kinds.size(); ++k) {
      if (kindPending[k] == 0) continue;
      kindPending[k] = 0;
      auto& items = kinds[k]->items;
      items.erase(std::remove_if(items.begin(), items.end(),
                                 [](ILiveContent* o) { return o->unlistPending_; }),
                  items.end());
    }
    // Every killed object is in `all`, at or after the first place marked: the objects kept
    // there move down and learn their new places.
    size_t w = firstPending;
    for (size_t r = firstPending; r < all.size(); ++r) {
      ILiveContent* o = all[r];
      if (std::exchange(o->unlistPending_, false)) continue;
      o->listIndex_ = static_cast<uint32_t>(w);
      all[w++] = o;
    }
    all.resize(w);
  }

  void Unlist(ILiveContent* o) {
    if (pending++ == 0 || o->listIndex_ < firstPending) firstPending = o->listIndex_;
    o->unlistPending_ = true;
    for (uint32_t bits = o->kinds_; bits; bits &= bits - 1) ++kindPending[std::countr_zero(bits)];
  }

  void AddTo(size_t k, ILiveContent* o) {
    kinds[k]->items.push_back(o);
    o->kinds_ |= 1u << k;
    if (o->unlistPending_) ++kindPending[k];
  }
};

ILiveContent::~ILiveContent() {
  if (listed_) LiveLists::Get().Unlist(this);
  // The lists must not keep a deleted object.
  if (unlistPending_) LiveLists::Get().Flush();
}

const std::vector<ILiveContent*>& ILiveContent::all() {
  auto& lists = LiveLists::Get();
  lists.Flush();
  return lists.all;
}

ILiveContent::Kind* ILiveContent::RegisterKind(bool (*is)(ILiveContent*)) {
  auto& lists = LiveLists::Get();
  if (lists.kinds.size() >= LiveLists::kMaxKinds) return nullptr;
  // Killed objects not yet dropped are copied with their marks; they leave with the rest.
  lists.kinds.push_back(std::make_unique<Kind>());
  lists.kinds.back()->is = is;
  const size_t k = lists.kinds.size() - 1;
  for (ILiveContent* o : lists.all)
    if (is(o)) lists.AddTo(k, o);
  return lists.kinds.back().get();
}

const std::vector<ILiveContent*>& ILiveContent::AllUnflushed() {
  return LiveLists::Get().all;
}

void ILiveContent::Add(ILiveContent* object) {
  object->Initialize();
  object->listed_ = true;
  auto& lists = LiveLists::Get();
  object->listIndex_ = static_cast<uint32_t>(lists.all.size());
  lists.all.push_back(object);
  for (size_t k = 0; k < lists.kinds.size(); ++k)
    if (lists.kinds[k]->is(object)) lists.AddTo(k, object);
}

void ILiveContent::Kill() {
  if (killed_) return;
  killed_ = true;
  if (listed_) {
    LiveLists::Get().Unlist(this);
    listed_ = false;
  }
  OnKill();
  Destroy();
}

void ILiveContent::KillEverything() {
  auto copy = all();
  // An object whose scene parent went first is already marked destroyed, but it is still in
  // memory until the frame's end and has not cleaned up (its listeners, its locks): it is
  // killed like the rest.
  for (ILiveContent* o : copy) {
    if (!o->killed_) o->Kill();
  }
  auto& lists = LiveLists::Get();
  for (ILiveContent* o : lists.all) {
    o->listed_ = false;
    o->unlistPending_ = false;
  }
  lists.all.clear();
  lists.pending = 0;
  lists.kindPending.fill(0);
  for (auto& kind : lists.kinds) kind->items.clear();
}

bool ILiveContent::EqualContent(const ILiveContent* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (original && original == other->original) return true;
  if (original && original->prototype.get() == other) return true;
  if (other->original && other->original->prototype.get() == this) return true;
  return false;
}

namespace {

// The last world's live objects are killed.
const ClassReset::Registrar kReset{"ILiveContent", ResetWhen::NewWorld, reset_order::kLiveObjects,
                                   [] { ILiveContent::KillEverything(); }};

}  // namespace

}  // namespace chipfall

// Live objects and the per-thread list of them.
#include "framework/live_content.h"

#include <algorithm>

#include "framework/content.h"
#include "platform/class_reset.h"

namespace chipfall {
namespace {

std::vector<ILiveContent*>& List() {
  static thread_local std::vector<ILiveContent*> all;
  return all;
}

void Unlist(ILiveContent* o) {
  auto& v = List();
  auto it = std::find(v.begin(), v.end(), o);
  if (it != v.end()) v.erase(it);
}

}  // namespace

ILiveContent::~ILiveContent() {
  if (listed_) Unlist(this);
}

const std::vector<ILiveContent*>& ILiveContent::all() {
  return List();
}

void ILiveContent::Add(ILiveContent* object) {
  object->Initialize();
  object->listed_ = true;
  List().push_back(object);
}

void ILiveContent::Kill() {
  if (killed_) return;
  killed_ = true;
  if (listed_) {
    Unlist(this);
    listed_ = false;
  }
  OnKill();
  Destroy();
}

void ILiveContent::KillEverything() {
  auto copy = List();
  // An object whose scene parent went first is already marked destroyed, but it is still in
  // memory until the frame's end and has not cleaned up (its listeners, its locks): it is
  // killed like the rest.
  for (ILiveContent* o : copy) {
    if (!o->killed_) o->Kill();
  }
  for (ILiveContent* o : List()) o->listed_ = false;
  List().clear();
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

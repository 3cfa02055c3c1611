// Scene objects with generation-checked handles and end-of-frame destruction.
#include "platform/scene_object.h"

#include <algorithm>
#include <iterator>

#include "platform/class_reset.h"

namespace chipfall {
namespace {

using scene_handles::HandleSlot;

// Gives each node a slot in a per-thread handle table and holds the nodes the scene owns.
// Construction takes a slot; destruction returns it with a higher generation, so weak references
// to the old node go empty. Destroy only marks and queues a node and its children, and
// DestroyPending later unlinks the queued nodes and deletes the adopted ones. Since the state is
// per thread, a node must be used and deleted on the thread that created it.
struct SceneState {
  std::vector<HandleSlot> slots{HandleSlot{}};  // slot 0 is never handed out
  std::vector<uint32_t> freeSlots;
  std::vector<std::unique_ptr<SceneObject>> adopted;
  std::vector<SceneObject*> pending;
};

SceneState& S() {
  static thread_local SceneState s;
  return s;
}

void PublishSlots() {
  // Growing the vector may move its storage, so the plain view must be refreshed after every push
  // or handle checks would read freed memory.
  scene_handles::table = S().slots.data();
  scene_handles::count = S().slots.size();
}

uint32_t AllocateHandle() {
  auto& s = S();
  uint32_t index;
  if (!s.freeSlots.empty()) {
    index = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(s.slots.size());
    s.slots.push_back({});
    PublishSlots();
  }
  s.slots[index].used = true;
  return index;
}

}  // namespace

SceneObject::SceneObject() : handleIndex_(AllocateHandle()) {}

SceneObject::SceneObject(const SceneObject& o)
    : name(o.name),
      enabled(o.enabled),
      localPosition(o.localPosition),
      localScale(o.localScale),
      rotation(o.rotation),
      tint(o.tint),
      handleIndex_(AllocateHandle()) {}

SceneObject::~SceneObject() {
  for (SceneObject* c : children_) c->parent_ = nullptr;
  DetachFromParent();
  auto& s = S();
  auto& slot = s.slots[handleIndex_];
  slot.used = false;
  slot.destroyed = false;
  // A reference taken at slot 5, generation 1 stops matching here: the slot's next node gets
  // generation 2.
  slot.generation++;
  s.freeSlots.push_back(handleIndex_);
}

uint32_t SceneObject::handleGeneration() const {
  return S().slots[handleIndex_].generation;
}

void SceneObject::DetachFromParent() {
  if (!parent_) return;
  // A child is listed once; the newest children are the likeliest to leave (effects, falling
  // chips), so the search starts from the end.
  auto& v = parent_->children_;
  // The base of a reverse iterator is one element further on, hence the step. With children a, b,
  // c and this being b, next(it).base() points at b; the others keep their order.
  if (auto it = std::find(v.rbegin(), v.rend(), this); it != v.rend())
    v.erase(std::next(it).base());
  parent_ = nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // Read before detaching, because the result depends on the old parent chain.
  float3 world = worldPosition();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPosition)
    SetWorldPosition(world);
  else
    OnTransformChanged();
}

void SceneObject::SetWorldPosition(const float3& world, const ParentTransform& parents) {
  localPosition = parents.ToLocal(world);
  OnTransformChanged();
}

void SceneObject::Destroy() {
  // Keeps a node from being queued twice, which would make DestroyPending touch it after deletion.
  if (destroyRequested_) return;
  destroyRequested_ = true;
  S().slots[handleIndex_].destroyed = true;
  S().pending.push_back(this);
  for (SceneObject* c : children_) c->Destroy();
}

SceneObject* SceneObject::Adopt(std::unique_ptr<SceneObject> object) {
  auto& s = S();
  object->adoptedIndex_ = static_cast<int32_t>(s.adopted.size());
  s.adopted.push_back(std::move(object));
  return s.adopted.back().get();
}

bool SceneObject::AnyPending() {
  return !S().pending.empty();
}

void SceneObject::DestroyPending() {
  auto& s = S();
  while (!s.pending.empty()) {
    // Destructors may call Destroy; those nodes land in the emptied queue and the outer loop takes
    // them next.
    auto pending = std::move(s.pending);
    s.pending.clear();
    // Detach everything first so deleting one object never touches another deleted one.
    for (SceneObject* o : pending) {
      for (SceneObject* c : o->children_) c->parent_ = nullptr;
      o->children_.clear();
      o->DetachFromParent();
    }
    for (SceneObject* o : pending) {
      if (o->adoptedIndex_ < 0) continue;  // owned elsewhere: only marked
      int32_t i = o->adoptedIndex_;
      auto& last = s.adopted.back();
      if (last.get() != o) {
        // Swap and pop avoids shifting: removing a from a, b, c leaves c, b, and c's stored index
        // changes from 2 to 0.
        std::swap(s.adopted[i], last);
        s.adopted[i]->adoptedIndex_ = i;
      }
      s.adopted.pop_back();  // deletes o
    }
  }
}

void SceneObject::DeleteAllAdopted() {
  auto& s = S();
  // Queued pointers would dangle once their nodes are deleted below.
  s.pending.clear();
  for (auto& o : s.adopted) o->DetachFromParent();
  for (auto& o : s.adopted) {
    for (SceneObject* c : o->children_) c->parent_ = nullptr;
    o->children_.clear();
  }
  auto all = std::move(s.adopted);
  s.adopted.clear();
  all.clear();
}

size_t SceneObject::AdoptedCount() {
  return S().adopted.size();
}

namespace {

// Destroyed scene objects go, then those the scene still owns.
const ClassReset::Registrar kReset{"SceneObject", ResetWhen::NewWorld, reset_order::kSceneObjects,
                                   [] {
                                     SceneObject::DestroyPending();
                                     SceneObject::DeleteAllAdopted();
                                   }};

}  // namespace

}  // namespace chipfall

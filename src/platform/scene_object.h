// Scene objects: a name, a parent, a local position, an enabled flag; destroyed at frame end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/vec.h"

namespace chipfall {

class SceneObject;

namespace scene_handles {
/// One entry of the per-thread handle table.
struct HandleSlot {
  uint32_t generation = 1;
  bool used = false;
  /// Destroy has been asked for (the object still exists until the end of the frame).
  bool destroyed = false;
};
/// A plain view of the table for the checks that run many times a frame; constant-initialised
/// so that reading it needs no initialisation guard.
inline constinit thread_local const HandleSlot* table = nullptr;
inline constinit thread_local size_t count = 0;
}  // namespace scene_handles

/// A weak reference to a scene object: empty once the object has been deleted at the end of
/// the frame in which it was destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object);  // NOLINT: implicit from a pointer, like a plain pointer
  T* get() const;
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// Exists and has not been destroyed (nor asked to be).
  bool alive() const;
  bool operator==(const Ref& o) const { return ptr_ == o.ptr_ && gen_ == o.gen_; }
  /// get() == object, without the handle lookup when the pointers differ (lists searched for
  /// one object).
  bool Holds(const T* object) const {
    return (object == nullptr || ptr_ == object) && get() == object;
  }

 private:
  T* ptr_ = nullptr;
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

/// A node of the scene. The presentation reads its state (position, tint, cue) and draws it.
class SceneObject {
 public:
  SceneObject();
  /// A copy is a new node: same name and local state, no parent, no children.
  SceneObject(const SceneObject& other);
  SceneObject& operator=(const SceneObject&) = delete;
  virtual ~SceneObject();

  std::string name;
  /// Disabled objects are not drawn.
  bool enabled = true;
  /// Position relative to the parent, in board units (z is used by pushes only).
  float3 localPosition;
  /// Scale relative to the parent.
  float3 localScale{1, 1, 1};
  /// Rotation about the view axis, degrees counter-clockwise.
  float rotation = 0;
  /// Tint applied by the presentation (white: none).
  Color tint{1, 1, 1, 1};

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  /// Re-parents; with `keepWorldPosition` the world position stays and the local one changes.
  void SetParent(SceneObject* parent, bool keepWorldPosition = false);
  float3 worldPosition() const { return WorldOf(localPosition); }
  void SetWorldPosition(const float3& world) { SetWorldPosition(world, parentTransform()); }
  /// The parents' part of the world transform, taken once for several moves in a row.
  struct ParentTransform {
    bool none = true;
    float3 base;
    float3 scale{1, 1, 1};
    /// The local position that puts the object at `world`.
    float3 ToLocal(const float3& world) const {
      if (none) return world;
      float3 d = world - base;
      if (scale == float3{1, 1, 1}) return d;  // the same as dividing by 1
      return float3{scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0,
                    scale.z != 0 ? d.z / scale.z : 0};
    }
  };
  ParentTransform parentTransform() const {
    ParentTransform t;
    if (!parent_) return t;
    t.none = false;
    t.base = parent_->worldPosition();
    for (const SceneObject* a = parent_; a; a = a->parent_) {
      t.scale = float3{t.scale.x * a->localScale.x, t.scale.y * a->localScale.y,
                       t.scale.z * a->localScale.z};
    }
    return t;
  }
  /// The world position this object would have at a given local position (inline: moving
  /// pieces ask for it several times a frame).
  float3 WorldOf(const float3& local) const {
    float3 p = local;
    for (const SceneObject* a = parent_; a; a = a->parent_) {
      p = float3{p.x * a->localScale.x, p.y * a->localScale.y, p.z * a->localScale.z} +
          a->localPosition;
    }
    return p;
  }
  /// SetWorldPosition with the parents' transform at hand (it must be this object's own).
  void SetWorldPosition(const float3& world, const ParentTransform& parents);
  /// Heard after SetParent and SetWorldPosition (not after direct writes of localPosition).
  virtual void OnTransformChanged() {}

  /// Asks for destruction at the end of this frame (children go with it).
  void Destroy();
  /// Destroy has been asked for.
  bool destroyed() const { return destroyRequested_; }

  /// Deletes every object whose destruction was asked for (end of frame).
  static void DestroyPending();
  /// Some object waits for the end of the frame to be deleted.
  static bool AnyPending();
  /// Hands a heap object to the scene, which deletes it when it is destroyed.
  static SceneObject* Adopt(std::unique_ptr<SceneObject> object);
  /// Deletes every adopted object at once (end of a game world).
  static void DeleteAllAdopted();
  /// Number of adopted objects still alive.
  static size_t AdoptedCount();

  uint32_t handleIndex() const { return handleIndex_; }
  uint32_t handleGeneration() const;
  static bool HandleValid(uint32_t index, uint32_t generation) {
    if (index >= scene_handles::count) return false;
    const scene_handles::HandleSlot& slot = scene_handles::table[index];
    return slot.used && slot.generation == generation;
  }
  /// HandleValid, and Destroy has not been asked for: one look at the table.
  static bool HandleLive(uint32_t index, uint32_t generation) {
    if (index >= scene_handles::count) return false;
    const scene_handles::HandleSlot& slot = scene_handles::table[index];
    return slot.used && slot.generation == generation && !slot.destroyed;
  }

 private:
  void DetachFromParent();
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  uint32_t handleIndex_ = 0;
  int32_t adoptedIndex_ = -1;
  bool destroyRequested_ = false;
};

template <class T>
Ref<T>::Ref(T* object) : ptr_(object) {
  if (object) {
    const SceneObject* s = object;
    index_ = s->handleIndex();
    gen_ = s->handleGeneration();
  }
}

template <class T>
T* Ref<T>::get() const {
  return ptr_ && SceneObject::HandleValid(index_, gen_) ? ptr_ : nullptr;
}

template <class T>
bool Ref<T>::alive() const {
  T* p = get();
  return p && !static_cast<const SceneObject*>(p)->destroyed();
}

}  // namespace chipfall

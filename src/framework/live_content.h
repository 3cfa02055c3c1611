// Live objects: everything made from a registered template, listed until it is killed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/cached_cast.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/scheduler.h"

namespace chipfall {

class Config;
struct Template;

/// Declares the class name and copy of a concrete live class (its template prototype is
/// copied to make each live object).
#define CHIPFALL_LIVE_CLASS(T)                                       \
 public:                                                             \
  std::unique_ptr<::chipfall::ILiveContent> Clone() const override { \
    return std::make_unique<T>(*this);                               \
  }                                                                  \
  const char* ClassName() const override {                           \
    return #T;                                                       \
  }                                                                  \
                                                                     \
 private:

/// Base of every object made from a template.
class ILiveContent : public SceneObject {
 public:
  ILiveContent() = default;
  ILiveContent(const ILiveContent& o) : SceneObject(o), original(o.original) {}
  ~ILiveContent() override;

  /// The template this object was made from (none when not made by the registry).
  const Template* original = nullptr;

  /// Set-up, once, when the object is registered.
  virtual void Initialize() {}
  /// Clean-up, when the object is killed (it is no longer in `all`).
  virtual void OnKill() {}
  /// Reads (or describes) the template settings of this class.
  virtual void Configure(Config& config) {}
  /// Checks a template's settings against the other templates once all are loaded; adds one
  /// "FILE:LINE: message" line per problem.
  virtual void CheckTemplate(std::vector<std::string>& problems) const {}
  virtual std::unique_ptr<ILiveContent> Clone() const = 0;
  virtual const char* ClassName() const = 0;

  /// Removes the object from `all`, calls OnKill and destroys it at the end of the frame.
  void Kill();
  bool killed() const { return killed_; }
  /// Both are the same object, come from one template, or one is the other's template.
  bool EqualContent(const ILiveContent* other) const;
  /// Starts a sequence owned by this object: it ends when the object is destroyed.
  TaskId StartRoutine(Routine routine) { return Scheduler::Start(std::move(routine), this); }

  /// Registers: Initialize, then appended to `all`.
  static void Add(ILiveContent* object);
  /// Kills every live object still present, then empties `all`.
  static void KillEverything();
  static const std::vector<ILiveContent*>& all();

  template <class T>
  static std::vector<T*> GetAll(const std::function<bool(T*)>& condition = {},
                                const Template* from = nullptr) {
    std::vector<T*> out;
    for (ILiveContent* o : OfKind<T>()) {
      if (o->unlistPending_ || (from && o->original != from)) continue;
      if (T* t = CachedCast<T>(o); t && (!condition || condition(t))) out.push_back(t);
    }
    return out;
  }
  template <class T>
  static size_t Count(const std::function<bool(T*)>& condition = {},
                      const Template* from = nullptr) {
    size_t n = 0;
    for (ILiveContent* o : OfKind<T>()) {
      if (o->unlistPending_ || (from && o->original != from)) continue;
      if (T* t = CachedCast<T>(o); t && (!condition || condition(t))) ++n;
    }
    return n;
  }
  template <class T>
  static bool Contains(const std::function<bool(T*)>& condition = {},
                       const Template* from = nullptr) {
    for (ILiveContent* o : OfKind<T>()) {
      if (o->unlistPending_ || (from && o->original != from)) continue;
      if (T* t = CachedCast<T>(o); t && (!condition || condition(t))) return true;
    }
    return false;
  }

 private:
  /// A list of the live objects of one class, in the order of `all`.
  struct Kind {
    bool (*is)(ILiveContent*) = nullptr;
    std::vector<ILiveContent*> items;
  };
  /// A new kind list, filled from `all`; none past the number of lists kept.
  static Kind* RegisterKind(bool (*is)(ILiveContent*));
  static const std::vector<ILiveContent*>& AllUnflushed();
  /// The objects of class T, for the searches above. The first call for a T starts a list of
  /// them kept up to date as objects come and go, so that a pass looking for a rare kind of
  /// piece does not walk every object; past the number of such lists, every object. Killed
  /// objects may still be there (marked): the searches pass over them.
  template <class T>
  static const std::vector<ILiveContent*>& OfKind() {
    static thread_local Kind* kind =
        RegisterKind([](ILiveContent* o) { return CachedCast<T>(o) != nullptr; });
    return kind ? kind->items : AllUnflushed();
  }
  friend struct LiveLists;

 private:
  bool listed_ = false;
  bool killed_ = false;
  /// Killed but still in the lists until they are next tidied (at the latest when this object
  /// is deleted): a match kills many objects in one frame, and they leave the lists in one pass.
  bool unlistPending_ = false;
  /// Its place in `all`, and the kind lists holding it (a bit each).
  uint32_t listIndex_ = 0;
  uint32_t kinds_ = 0;
};

}  // namespace chipfall

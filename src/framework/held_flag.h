// A flag of a live object set for as long as a sequence holds it.
#pragma once

#include "platform/scene_object.h"

namespace chipfall {

/// Sets `owner.*flag` and clears it however the holder's scope ends (a sequence that finishes,
/// fails or is dropped), unless the owner is gone by then.
template <class T>
class HeldFlag {
 public:
  HeldFlag(T& owner, bool T::*flag) : owner_(&owner), flag_(flag) { owner.*flag = true; }
  HeldFlag(const HeldFlag&) = delete;
  HeldFlag& operator=(const HeldFlag&) = delete;
  ~HeldFlag() {
    if (T* owner = owner_.get()) owner->*flag_ = false;
  }

 private:
  Ref<T> owner_;
  bool T::*flag_;
};

}  // namespace chipfall

// Base of the scene-wide managers: constructing one makes it the `main` of its type.
#pragma once

#include "platform/scene_object.h"

namespace chipfall {

/// A scene-wide manager. One per kind lives with the scene (per thread); others reach it as
/// `T::main`.
template <class T>
class SingletonAssistant : public SceneObject {
 public:
  static inline thread_local T* main = nullptr;

  // The manager is still being built here, so the pointer is converted without a checked cast;
  // managers derive from SingletonAssistant first, so the addresses agree.
  SingletonAssistant() { main = reinterpret_cast<T*>(this); }
  SingletonAssistant(const SingletonAssistant&) = delete;
  ~SingletonAssistant() override {
    if (main == reinterpret_cast<T*>(this)) main = nullptr;
  }
};

}  // namespace chipfall

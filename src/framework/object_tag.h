// Tags on scene objects, so the logic can find the object a visual effect flies to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_object.h"

namespace chipfall {

/// Per-thread map from tag to tagged objects; objects that no longer exist drop out.
class ObjectTag {
 public:
  static void Add(SceneObject* object, std::string tag);
  static void Remove(SceneObject* object, std::string_view tag);
  static std::vector<SceneObject*> Get(std::string_view tag);
  static SceneObject* GetFirst(std::string_view tag);
  static SceneObject* GetRandom(std::string_view tag);
  static void Clear();
};

}  // namespace chipfall

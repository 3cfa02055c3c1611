// The live objects that hold back gravity while they work (destroying pieces, mixes, strikes).
#pragma once

#include <cstddef>

namespace chipfall {

class SceneObject;

/// Live objects that hold back gravity while they work (destroying pieces, mixes, strikes).
class GravityLockers {
 public:
  static void Add(SceneObject* object);
  static void Remove(SceneObject* object);
  static bool Empty();
  static bool Contains(SceneObject* object);
  /// Drops entries whose objects no longer exist.
  static void Purge();
  static void Clear();
  static size_t Count();
};

}  // namespace chipfall

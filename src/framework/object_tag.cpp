// Tags on scene objects.
#include "framework/object_tag.h"

#include <algorithm>
#include <map>

#include "platform/class_reset.h"
#include "platform/platform_random.h"

namespace chipfall {
namespace {

// Keeps, for each thread, a map from tag to references to the objects carrying it, in the order
// they were tagged. The lookups all go through Get, which passes over objects that are gone or
// marked destroyed but leaves their entries in place. Those entries go when Remove is called for
// the tag or when Clear empties the map.
std::map<std::string, std::vector<Ref<SceneObject>>, std::less<>>& Tags() {
  static thread_local std::map<std::string, std::vector<Ref<SceneObject>>, std::less<>> tags;
  return tags;
}

}  // namespace

void ObjectTag::Add(SceneObject* object, std::string tag) {
  auto& v = Tags()[std::move(tag)];
  // Tagging an object twice with the same tag keeps one entry, so Get does not return it twice.
  for (auto& r : v)
    if (r.get() == object) return;
  v.emplace_back(object);
}

void ObjectTag::Remove(SceneObject* object, std::string_view tag) {
  auto it = Tags().find(tag);
  if (it == Tags().end()) return;
  auto& v = it->second;
  // Entries whose object is gone are dropped in the same pass.
  v.erase(
      std::remove_if(v.begin(), v.end(), [&](auto& r) { return !r.get() || r.get() == object; }),
      v.end());
}

std::vector<SceneObject*> ObjectTag::Get(std::string_view tag) {
  std::vector<SceneObject*> out;
  auto it = Tags().find(tag);
  if (it == Tags().end()) return out;
  for (auto& r : it->second)
    if (SceneObject* o = r.get(); o && !o->destroyed()) out.push_back(o);
  return out;
}

SceneObject* ObjectTag::GetFirst(std::string_view tag) {
  auto v = Get(tag);
  return v.empty() ? nullptr : v.front();
}

SceneObject* ObjectTag::GetRandom(std::string_view tag) {
  auto v = Get(tag);
  if (v.empty()) return nullptr;
  return v[PlatformRandom::Range(0, static_cast<int>(v.size()))];
}

void ObjectTag::Clear() {
  Tags().clear();
}

namespace {

const ClassReset::Registrar kReset{"ObjectTag", ResetWhen::NewWorld, reset_order::kFacts,
                                   [] { ObjectTag::Clear(); }};

}  // namespace

}  // namespace chipfall

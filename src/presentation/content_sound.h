// TEMPORARY: replaced by the presentation branch. Named sounds of a live object.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "framework/config.h"
namespace chipfall {
class ContentSound {
 public:
  struct Entry { std::string name; std::string clip; };
  std::vector<Entry> sounds;
  bool onlyDuringSession = false;
  void Configure(Config& c) {
    c.List("sound", sounds, [](Config& cc, Entry& e) { cc.Value("name", e.name); cc.Value("clip", e.clip); });
  }
  bool empty() const { return sounds.empty(); }
  void Play(std::string_view) {}
};
}  // namespace chipfall

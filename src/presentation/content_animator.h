// TEMPORARY: replaced by the presentation branch. Named clips of a live object.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "framework/config.h"
#include "platform/routine.h"
namespace chipfall {
class ContentAnimator {
 public:
  struct Clip { std::string name; float duration = 0; bool loop = false; };
  std::vector<Clip> clips;
  void Configure(Config& c) {
    c.List("clip", clips, [](Config& cc, Clip& k) { cc.Value("name", k.name); cc.Value("duration", k.duration); cc.Value("loop", k.loop); });
  }
  bool empty() const { return clips.empty(); }
  void Play(std::string_view) {}
  Routine PlayAndWait(std::string_view) { return EmptyRoutine(); }
  bool IsPlaying(std::string_view) const { return false; }
  bool IsPlaying() const { return false; }
  void Complete(std::string_view) {}
};
}  // namespace chipfall

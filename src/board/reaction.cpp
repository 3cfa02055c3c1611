// The reaction family's bases: between-turn work of piece kinds and of pieces on the board.
#include "board/reaction.h"

#include <algorithm>
#include <utility>

namespace chipfall {
namespace {

struct Kind {
  std::string name;
  Reaction::Maker maker;
};

// Filled once at start-up by the piece families (the same list on every thread).
std::vector<Kind>& Kinds() {
  static std::vector<Kind> kinds;
  return kinds;
}

// This thread's instances of the current session.
std::vector<std::unique_ptr<Reaction>>& Instances() {
  static thread_local std::vector<std::unique_ptr<Reaction>> instances;
  return instances;
}

}  // namespace

void Reaction::Register(const std::string& name, Maker maker) {
  auto& kinds = Kinds();
  for (const Kind& k : kinds)
    if (k.name == name) return;
  kinds.push_back({name, maker});
}

std::vector<std::string> Reaction::RegisteredNames() {
  std::vector<std::string> out;
  for (const Kind& k : Kinds()) out.push_back(k.name);
  return out;
}

std::vector<Reaction*> Reaction::GetReactions() {
  auto& instances = Instances();
  instances.clear();
  for (const Kind& k : Kinds()) {
    std::unique_ptr<Reaction> r = k.maker();
    if (r && r->IsSuitable()) instances.push_back(std::move(r));
  }
  std::stable_sort(instances.begin(), instances.end(), [](const auto& a, const auto& b) {
    return a->GetPriority() < b->GetPriority();
  });
  std::vector<Reaction*> out;
  for (auto& r : instances) out.push_back(r.get());
  return out;
}

}  // namespace chipfall

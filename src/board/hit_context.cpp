// One hit shared by the slots it reaches: why they were hit and which were hit together.
#include "board/hit_context.h"

#include "board/project.h"

namespace chipfall {

HitContextPtr HitContext::Make(HitReason reason) {
  auto c = std::make_shared<HitContext>();
  c->reason = reason;
  return c;
}

HitContextPtr HitContext::Make(std::vector<Slot*> group, HitReason reason) {
  auto c = std::make_shared<HitContext>();
  c->group = std::move(group);
  c->hasGroup = true;
  c->reason = reason;
  Project::onHitSolution.Raise(c);
  return c;
}

HitContextPtr HitContext::Make(Slot* single, HitReason reason) {
  return Make(std::vector<Slot*>{single}, reason);
}

}  // namespace chipfall

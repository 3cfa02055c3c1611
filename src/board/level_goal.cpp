// The goal base: listening to the goal's control event and refreshing once it fires.
#include "board/level_goal.h"

#include <algorithm>

#include "board/effect.h"
#include "board/project.h"
#include "board/slot.h"
#include "framework/config.h"
#include "platform/class_reset.h"

namespace chipfall {
namespace {

// Collection flights on their way, oldest first.
std::vector<Ref<StrikeEffect>>& Flights() {
  static thread_local std::vector<Ref<StrikeEffect>> flights;
  return flights;
}
const ClassReset::Registrar kReset{"ILevelGoal.flights", ResetWhen::NewWorld, reset_order::kFacts,
                                   [] { Flights().clear(); }};

}  // namespace

void ILevelGoal::Configure(Config& c) {
  c.Value("collectionEffect", collectionEffect);
}

void ILevelGoal::Collect(const ISlotContent* piece, ItemColor color, std::function<void()> count) {
  auto* flight = piece ? Content::Emit<StrikeEffect>(collectionEffect.get()) : nullptr;
  if (!flight) {
    count();
    return;
  }
  flight->SetWorldPosition(piece->worldPosition());
  flight->SetItem(piece, color);
  flight->Repaint(color);
  flight->SetTarget(CounterPosition());
  Ref<ILevelGoal> goal(this);
  flight->onReach.push_back([goal, count = std::move(count)] {
    if (goal.alive()) count();
  });
  Flights().push_back(Ref<StrikeEffect>(flight));
  flight->Play();
}

bool ILevelGoal::FlightsPending() {
  auto& v = Flights();
  v.erase(std::remove_if(v.begin(), v.end(),
                         [](const Ref<StrikeEffect>& f) { return !f.alive() || f->arrived(); }),
          v.end());
  return !v.empty();
}

float3 ILevelGoal::CounterPosition() {
  if (Slot::allActive().empty()) return float3{};
  float left = 1e9f, right = -1e9f, top = -1e9f;
  for (Slot* s : Slot::allActive()) {
    float3 p = s->worldPosition();
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::max(top, p.y);
  }
  float offset = Project::main ? Project::main->slot_offset : 0.7f;
  return float3{(left + right) / 2, top + 2 * offset, 0};
}

void ILevelGoal::Initialize() {
  ILiveContent::Initialize();
  // The session bake initialises every goal once more after the registry did: subscribe once.
  Event<>* event = GetControlEvent();
  if (control_ && control_ != event) control_->RemoveOwner(this);
  control_ = event;
  if (control_ && !control_->HasOwner(this)) control_->Add([this] { Control(); }, this);
}

void ILevelGoal::OnKill() {
  if (control_) control_->RemoveOwner(this);
  ILiveContent::OnKill();
}

void ILevelGoal::Control() {
  // The counters read RemainingCounts() when drawn, so there is nothing to push to them here.
  if (control_ && IsComplete()) control_->RemoveOwner(this);
}

}  // namespace chipfall

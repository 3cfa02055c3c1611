// The goal of collecting a number of pieces of one kind (or clearing every one of them).
#include "goals/collection_goal.h"

#include <algorithm>
#include <climits>

#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/config.h"
#include "goals/piece_counter.h"
#include "level/level_goal_info.h"
#include "platform/log.h"

namespace chipfall {

// Tracks one kind of piece, either by counting `count` down or by counting the matching pieces
// still live on the board. SetInfo subscribes to onSlotContentPrepareToDestroy, OnPrepareToDestroy
// passes each matching piece to Collect, and the callback lowers `count` and calls Control.
// Deserialize only writes into the level info, so a saved count takes effect when SetInfo runs
// after it. OnKill drops the subscription, whose handler holds `this`.
void CollectionGoal::Configure(Config& c) {
  ILevelGoal::Configure(c);
  c.Value("target", target);
  c.Value("toDestroyAllTargets", toDestroyAllTargets);
}

void CollectionGoal::OnKill() {
  Project::onSlotContentPrepareToDestroy.RemoveOwner(this);
  ILevelGoal::OnKill();
}

void CollectionGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session) {
  if (!target)
    Log::Error("Collection goal \"" + name + "\" has no target template \"" + target.name + "\"");
  // Removing first keeps a second SetInfo from leaving two handlers, which would collect each
  // piece twice.
  Project::onSlotContentPrepareToDestroy.RemoveOwner(this);
  Project::onSlotContentPrepareToDestroy.Add([this](ISlotContent* p) { OnPrepareToDestroy(p); },
                                             this);
  if (!toDestroyAllTargets) count = info["count"].Int();
}

bool CollectionGoal::IsTarget(const ISlotContent* piece) const {
  const Template* t = target.get();
  return piece && t && piece->EqualContent(t->prototype.get());
}

// Pieces already being destroyed are left out, so with toDestroyAllTargets the goal is complete
// once the last target is marked as destroying.
int CollectionGoal::LiveTargetCount() const {
  const Template* t = target.get();
  if (!t) return 0;
  return static_cast<int>(ILiveContent::Count<ISlotContent>(
      [this](ISlotContent* p) { return !p->destroying() && IsTarget(p); }));
}

void CollectionGoal::OnPrepareToDestroy(ISlotContent* piece) {
  // Once `count` is used up, further targets are destroyed without being collected.
  if (!toDestroyAllTargets && count <= 0) return;
  if (!IsTarget(piece)) return;
  Collect(piece, ItemColor::Unknown, [this] {
    --count;
    Control();
  });
}

bool CollectionGoal::IsComplete() {
  if (toDestroyAllTargets) return LiveTargetCount() == 0;
  return count <= 0;
}

std::vector<int> CollectionGoal::RemainingCounts() {
  return {std::max(0, toDestroyAllTargets ? LiveTargetCount() : count)};
}

std::vector<GoalCounter> CollectionGoal::Counters() {
  return {PieceCounter(target.get(), RemainingCounts().front())};
}

std::vector<GoalCounter> CollectionGoal::PlannedCounters(const LevelDesign& design,
                                                         const LevelGoalInfo& info,
                                                         const ColorMask&) const {
  GoalCounter c;
  c.icon = GoalCounter::Icon::Piece;
  c.target = target.get();
  c.count = toDestroyAllTargets ? 0 : SettingOf(info, "count");
  c.text = toDestroyAllTargets ? std::string("all") : std::to_string(c.count);
  return {c};
}

int CollectionGoal::GetAssess(Slot* slot) {
  if (!slot) return 0;
  int targets = 0;
  for (ISlotContent* c : slot->Content())
    if (IsTarget(c)) ++targets;
  int reward = 0;
  if (ISlotContent* current = slot->GetCurrentContent())
    if (IDestroyable* d = current->destroyable()) reward = d->destroyReward();
  return 10 * targets + reward;
}

void CollectionGoal::Serialize(pugi::xml_node element) {
  if (!toDestroyAllTargets) element.append_attribute("count").set_value(count);
}

void CollectionGoal::Deserialize(pugi::xml_node element, LevelGoalInfo& info) {
  pugi::xml_attribute a = element.attribute("count");
  if (a && !toDestroyAllTargets) info["count"].SetInt(a.as_int());
}

// Asks for no move while a target sits in an active slot; otherwise the aim is two rows below the
// highest target. With that target at y 12 and deepIndex 15, the result is 12 - 2 - 15 = -5, which
// leads to index 10.
int CollectionGoal::ChangeDeepIndex() {
  auto pieces = ILiveContent::GetAll<ISlotContent>(
      [this](ISlotContent* p) { return p->slot && IsTarget(p); });
  // INT_MIN marks that no target was found; it must not reach the subtraction at the end, which
  // would overflow.
  int highest = INT_MIN;
  for (ISlotContent* p : pieces) {
    if (p->slot->isActiveSlot) return 0;
    highest = std::max(highest, p->slot->y());
  }
  // No target left anywhere: keep the window where it is.
  if (highest == INT_MIN) return 0;
  int deepIndex = SessionInfo::current ? SessionInfo::current->deepIndex : 0;
  return highest - 2 - deepIndex;
}

}  // namespace chipfall

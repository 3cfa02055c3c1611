// The goal of flood levels: every soda chip destroyed raises the water by one row, up to the top.
#include "goals/flood_goal.h"

#include <algorithm>
#include <cmath>

#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/config.h"
#include "goals/piece_counter.h"
#include "level/level_design.h"
#include "level/level_goal_info.h"
#include "platform/game_time.h"

namespace chipfall {
namespace {

// Raises a water line, `count` rows high, by one row for each soda chip collected, and sets the
// falling directions around it. SetInfo reads `count` and makes three subscriptions: pieces about
// to be destroyed go to OnPrepareToDestroy, level creation applies the gravity to the new slots,
// and level start launches WaterRoutine. The Collect callback raises `count`, reapplies the
// gravity and then calls Control, while WaterRoutine only watches `count` and moves the drawn
// `surface` after it.
float SlotOffset() {
  return Project::main ? Project::main->slot_offset : 0.7f;
}

}  // namespace

void FloodGoal::Configure(Config& c) {
  ILevelGoal::Configure(c);
  c.Value("sodaChip", sodaChip);
  sound.Configure(c);
}

void FloodGoal::OnKill() {
  Project::onSlotContentPrepareToDestroy.RemoveOwner(this);
  Project::onLevelCreate.RemoveOwner(this);
  Project::onLevelStart.RemoveOwner(this);
  ILevelGoal::OnKill();
}

int FloodGoal::TargetCount(const LevelDesign& design) {
  return design.deep ? design.deepHeight : design.height();
}

int FloodGoal::TargetCount() const {
  auto& s = SessionInfo::current;
  return s && s->_design ? TargetCount(s->design()) : 0;
}

void FloodGoal::SetInfo(LevelGoalInfo& info, SessionInfo*) {
  Project::onSlotContentPrepareToDestroy.RemoveOwner(this);
  Project::onSlotContentPrepareToDestroy.Add([this](ISlotContent* p) { OnPrepareToDestroy(p); },
                                             this);
  count = info["count"].Int();
  ApplyFloodGravity(count);
  surfaceVisible = false;
  // The board is built after the goals: the gravity is applied again once its slots exist.
  Project::onLevelCreate.RemoveOwner(this);
  Project::onLevelCreate.Add([this] { ApplyFloodGravity(count); }, this);
  Project::onLevelStart.RemoveOwner(this);
  Project::onLevelStart.Add([this] { StartRoutine(WaterRoutine()); }, this);
}

void FloodGoal::ApplyFloodGravity(int count) {
  if (Slot::all().empty()) return;
  // With count 4, rows 3 and 4 get no falling direction, rows 5 and up fall towards the bottom and
  // rows 0 to 2 rise towards the top.
  for (Slot* s : Slot::all()) {
    int y = s->y();
    if (y == count - 1 || y == count)
      s->ClearFalling();
    else if (y > count)
      s->SetFallingDirections({Side::Bottom});
    else
      s->SetFallingDirections({Side::Top});
  }
  // This is a second pass so that each slot's new direction is in place before any falling slot is
  // worked out.
  for (Slot* s : Slot::all()) s->CulculateFallingSlot();
}

void FloodGoal::OnPrepareToDestroy(ISlotContent* piece) {
  // Once the water is at the top, further soda chips are no longer collected.
  if (IsComplete() || !piece) return;
  const Template* soda = sodaChip.get();
  if (!soda || !piece->EqualContent(soda->prototype.get())) return;
  Collect(piece, piece->colorOr(), [this] {
    ++count;
    ApplyFloodGravity(count);
    Control();
  });
}

Routine FloodGoal::WaterRoutine() {
  // -1 differs from every count from 0 up, so the water rises into view even when the level starts
  // with `count` 0.
  shownLevel = -1;
  co_yield Wait::Until{[] { return SessionInfo::current && SessionInfo::current->isPlaying; }};
  surfaceVisible = true;
  // At slot size 0.7 and count 3 the surface starts at 2.1 - 5 = -2.9 and rises 3.5 units a
  // second.
  surface = SlotOffset() * count - 5;
  for (;;) {
    co_yield Wait::Until{[this] { return shownLevel != count; }};
    sound.Play("FloodLevel");
    for (;;) {
      // The aim is worked out again each frame, so a row gained during the rise extends it without
      // a second sound.
      float aim = SlotOffset() * count;
      float step = SlotOffset() * kRowsPerSecond * GameTime::deltaTime();
      if (std::fabs(aim - surface) <= step) {
        surface = aim;
        break;
      }
      surface += aim > surface ? step : -step;
      co_yield Wait::Frame;
    }
    shownLevel = count;
  }
}

int FloodGoal::GetAssess(Slot* slot) {
  if (!slot) return 0;
  ISlotContent* current = slot->GetCurrentContent();
  if (!current) return 0;
  const Template* soda = sodaChip.get();
  if (soda && current->EqualContent(soda->prototype.get())) return 1000;
  IDestroyable* d = current->destroyable();
  return d ? d->destroyReward() : 0;
}

void FloodGoal::Serialize(pugi::xml_node element) {
  element.append_attribute("count").set_value(count);
}

void FloodGoal::Deserialize(pugi::xml_node element, LevelGoalInfo& info) {
  if (pugi::xml_attribute a = element.attribute("count")) info["count"].SetInt(a.as_int());
}

std::vector<int> FloodGoal::RemainingCounts() {
  return {std::max(0, TargetCount() - count)};
}

std::vector<GoalCounter> FloodGoal::Counters() {
  return {PieceCounter(sodaChip.get(), TargetCount() - count)};
}

std::vector<GoalCounter> FloodGoal::PlannedCounters(const LevelDesign& design,
                                                    const LevelGoalInfo& info,
                                                    const ColorMask&) const {
  return {PieceCounter(sodaChip.get(), TargetCount(design) - SettingOf(info, "count"))};
}

int FloodGoal::ChangeDeepIndex() {
  auto& s = SessionInfo::current;
  if (!s || !s->_design) return 0;
  // Half the height lies under the water line: count 12, deepIndex 5 and height 8 give 12 - 5 - 4
  // = 3, which leads to index 8.
  return count - s->deepIndex - s->design().height() / 2;
}

}  // namespace chipfall

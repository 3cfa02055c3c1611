// The goal of collecting a number of chips of each of several colours.
#include "goals/color_collection_goal.h"

#include <algorithm>
#include <string>

#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/xml_config.h"
#include "level/level_goal_info.h"
#include "platform/log.h"

namespace chipfall {
namespace {

// Keeps a remaining count for each colour in `colorTarget` and lowers it as coloured pieces are
// about to be destroyed. SetInfo builds the list through ReadTargets, which maps level colours to
// session colours, and subscribes OnPrepareToDestroy; that handler hands wanted pieces to Collect,
// whose callback lowers the count and calls Control. PlannedCounters goes through the same
// ReadTargets and CountersOf, so planned and running counters follow the same rules. Deserialize
// fills the level info that SetInfo reads, so it has to come first.
std::string CountKey(int index) {
  return "count_" + std::to_string(index);
}

using Targets = std::vector<std::pair<ItemColor, int>>;

/// The targets of `n` level colours: level colour i becomes `mask`'s image of it (itself without
/// a mask) and asks for `countOf(i)`; a colour met again keeps its place and takes the later count.
template <class CountOf>
Targets ReadTargets(int n, const ColorMask* mask, CountOf countOf) {
  // With counts 5, 3, 7 and a mask sending colours 0, 1, 2 to 2, 0, 2, the list becomes colour 2
  // with 7, then colour 0 with 3.
  Targets targets;
  for (int i = 0; i < n; ++i) {
    auto index = static_cast<ItemColor>(i);
    ItemColor key = mask ? mask->Get(index) : index;
    int value = countOf(i);
    auto same =
        std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.first == key; });
    if (same != targets.end())
      same->second = value;
    else
      targets.push_back({key, value});
  }
  return targets;
}

}  // namespace

void ColorCollectionGoal::OnKill() {
  Project::onSlotContentPrepareToDestroy.RemoveOwner(this);
  ILevelGoal::OnKill();
}

// The pointer leads into `colorTarget`, so it must not be kept past a SetInfo, which replaces the
// list.
int* ColorCollectionGoal::Find(ItemColor color) {
  for (auto& [c, n] : colorTarget)
    if (c == color) return &n;
  return nullptr;
}

int ColorCollectionGoal::Remaining(ItemColor color) const {
  for (auto& [c, n] : colorTarget)
    if (c == color) return n;
  return 0;
}

void ColorCollectionGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session) {
  Project::onSlotContentPrepareToDestroy.RemoveOwner(this);
  Project::onSlotContentPrepareToDestroy.Add([this](ISlotContent* p) { OnPrepareToDestroy(p); },
                                             this);
  colorTarget = ReadTargets(info["count"].Int(), session ? &session->colorMask : nullptr,
                            [&](int i) { return info[CountKey(i)].Int(); });
}

std::vector<GoalCounter> ColorCollectionGoal::CountersOf(const Targets& targets) {
  std::vector<GoalCounter> out;
  for (auto& [color, n] : targets) {
    GoalCounter c;
    c.icon = GoalCounter::Icon::Chip;
    c.color = color;
    c.count = std::max(0, n);
    c.text = std::to_string(c.count);
    c.done = c.count <= 0;
    out.push_back(c);
  }
  return out;
}

std::vector<GoalCounter> ColorCollectionGoal::Counters() {
  return CountersOf(colorTarget);
}

std::vector<GoalCounter> ColorCollectionGoal::PlannedCounters(const LevelDesign& design,
                                                              const LevelGoalInfo& info,
                                                              const ColorMask& colors) const {
  return CountersOf(ReadTargets(SettingOf(info, "count"), &colors,
                                [&](int i) { return SettingOf(info, CountKey(i)); }));
}

void ColorCollectionGoal::OnPrepareToDestroy(ISlotContent* piece) {
  if (!piece) return;
  IColored* colored = piece->colored();
  if (!colored) return;
  const ItemColor color = colored->color();
  int* remaining = Find(color);
  if (!remaining || *remaining <= 0) return;
  // The callback captures the colour and looks it up again, because a pointer kept from here would
  // dangle if SetInfo replaced the list before the callback runs.
  Collect(piece, color, [this, color] {
    if (int* left = Find(color)) --*left;
    Control();
  });
}

// An empty list counts as complete, since no colour is left above 0.
bool ColorCollectionGoal::IsComplete() {
  return std::none_of(colorTarget.begin(), colorTarget.end(),
                      [](const auto& e) { return e.second > 0; });
}

std::vector<int> ColorCollectionGoal::RemainingCounts() {
  std::vector<int> out;
  for (auto& [c, n] : colorTarget) out.push_back(std::max(0, n));
  return out;
}

int ColorCollectionGoal::GetAssess(Slot* slot) {
  if (!slot) return 0;
  ItemColor color = slot->color();
  if (!ItemColorUtils::IsPhysicalColor(color) || Remaining(color) <= 0) return 0;
  ISlotContent* current = slot->GetCurrentContent();
  IDestroyable* d = current ? current->destroyable() : nullptr;
  return d ? d->destroyReward() : 0;
}

void ColorCollectionGoal::Serialize(pugi::xml_node element) {
  std::string text;
  for (auto& [c, n] : colorTarget) {
    if (!text.empty()) text += ",";
    text += std::to_string(n);
  }
  element.append_attribute("count").set_value(text.c_str());
}

// The text "5,0,12" gives count_0 = 5, count_1 = 0, count_2 = 12 and count = 3. A missing or empty
// attribute gives count = 0, so SetInfo then reads no colours.
void ColorCollectionGoal::Deserialize(pugi::xml_node element, LevelGoalInfo& info) {
  std::string text = element.attribute("count").value();
  int index = 0;
  size_t start = 0;
  while (!text.empty() && start <= text.size()) {
    size_t end = text.find(',', start);
    // Without this the last part would set `start` to npos + 1, which wraps to 0, and the loop
    // would begin again; with it `start` ends up past the text's size.
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    int value = 0;
    if (!ParseIntText(part, value)) {
      // A bad part still takes its place as 0, so that later counts keep their positions.
      value = 0;
      Log::Error("Saved goal \"" + std::string(element.name()) + "\": count \"" + part +
                 "\" at position " + std::to_string(index) + " of \"" + text +
                 "\" is not a whole number; 0 is used");
    }
    info[CountKey(index)].SetInt(value);
    ++index;
    start = end + 1;
  }
  info["count"].SetInt(index);
}

}  // namespace chipfall

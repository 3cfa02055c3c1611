// A teleport: while the board refills, moves the settled chip of its slot to its target slot,
// at most one chip every `delay` seconds.
#include "pieces/modifiers/teleport.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "board/level_rule.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/config.h"
#include "level/level_design.h"
#include "pieces/layer_setting.h"
#include "platform/game_time.h"
#include "platform/log.h"

namespace chipfall {
namespace {

/// Where chips go on the board of a design: its falls (through holes, stopped by walls) and its
/// teleports. Diagonal slides of the realistic physics are not followed.
class ChipPaths {
 public:
  // Builds the graph in a fixed order: slots and extensions first, then the steps between slots.
  // FallTarget and FallingDirections read slots_, walls_ and gravity_, so adding falls any earlier
  // would miss walls, holes and changed gravity.
  explicit ChipPaths(const LevelDesign& design) : design_(design) {
    for (const SlotSettings& s : design.slots) slots_[s.position] = &s;
    for (const LevelExtensionInfo& x : design.extensions) {
      const Template* t = x.template_.get();
      std::string_view cls = t && t->prototype ? t->prototype->ClassName() : "";
      if (cls == "Wall") walls_ = &x;
      if (cls == "AntiGravitation") gravity_ = &x;
    }
    for (const SlotSettings& s : design.slots)
      for (const SlotContent& c : s.content) {
        if (IsGenerator(c.name)) generators_.insert(s.position);
        // Both tests are needed: another piece may carry a "target" parameter of its own, and only
        // a Teleport's target is a path for chips.
        if (const LevelParameter* t = FindParameter(c.parameters, "target");
            t && IsTeleport(c.name))
          next_[s.position].push_back(t->Coordinate);
      }
    for (const SlotSettings& s : design.slots)
      for (int2 d : FallingDirections(s.position))
        if (auto to = FallTarget(s.position, d)) next_[s.position].push_back(*to);
  }

  /// Some loop runs through the step a -> b and no generator stands on it.
  bool UnfedLoop(int2 a, int2 b) const {
    // A loop through a -> b exists exactly when a can be reached again from b. Example: a teleport
    // at the bottom of an open column targets the top slot; the falls lead from the top back to
    // the teleport, so the loop closes.
    std::set<int2> ahead = Reach(b, false);
    if (!ahead.count(a)) return false;
    std::set<int2> behind = Reach(a, true);
    // A slot that b reaches and that itself reaches a lies on such a loop. A generator there
    // clears the loop; one that merely feeds into it from outside does not.
    for (int2 p : ahead)
      if (behind.count(p) && generators_.count(p)) return false;
    return true;
  }

 private:
  static bool IsGenerator(const std::string& name) {
    // Matches by part of the class name, so each class whose name contains "SlotGenerator" counts
    // as a generator.
    const Template* t = Content::GetTemplate(name);
    return t && t->prototype &&
           std::string_view(t->prototype->ClassName()).find("SlotGenerator") != std::string::npos;
  }
  static bool IsTeleport(const std::string& name) {
    const Template* t = Content::GetTemplate(name);
    return t && t->As<Teleport>();
  }
  bool Flag(const LevelExtensionInfo* x, int2 p, const char* name) const {
    // An absent extension, a slot without an entry and an entry without the parameter all read as
    // false.
    if (!x) return false;
    for (const SlotExtension& s : *x)
      if (s.coord == p)
        if (const LevelParameter* f = FindParameter(s.parameters, name)) return f->Bool();
    return false;
  }
  std::vector<int2> FallingDirections(int2 p) const {
    // Without the gravity extension every slot falls down. With it, a slot falls only where its
    // flags say, possibly several ways, and a slot with no flag set has no fall at all.
    if (!gravity_) return {int2::down};
    std::vector<int2> out;
    if (Flag(gravity_, p, "Right")) out.push_back(int2::right);
    if (Flag(gravity_, p, "Top")) out.push_back(int2::up);
    if (Flag(gravity_, p, "Left")) out.push_back(int2::left);
    if (Flag(gravity_, p, "Bottom")) out.push_back(int2::down);
    return out;
  }
  bool WallBetween(int2 p, int2 d) const {
    // A wall is stored on one of the two slots it parts: "h" closes the lower side of its slot and
    // "v" the left side. Going up or right, the flag is therefore read from the neighbour.
    if (d == int2::down) return Flag(walls_, p, "h");
    if (d == int2::up) return Flag(walls_, p + d, "h");
    if (d == int2::left) return Flag(walls_, p, "v");
    return Flag(walls_, p + d, "v");
  }
  std::optional<int2> FallTarget(int2 p, int2 d) const {
    // Walls matter only between adjacent slots. When the next cell is a hole, the chip drops
    // through to the first slot beyond it: with two holes in between, the step leads three cells
    // on. Leaving the board's area means there is no fall.
    if (slots_.count(p + d)) {
      if (WallBetween(p, d)) return std::nullopt;
      return p + d;
    }
    area whole = design_.area();
    for (int2 q = p + d; whole.IsItInclude(q); q += d)
      if (slots_.count(q)) return q;
    return std::nullopt;
  }
  std::set<int2> Reach(int2 from, bool backwards) const {
    // The start counts as reached without any step. Each slot enters the open list once, when its
    // insertion into seen succeeds, so the search ends even on a graph full of loops.
    std::set<int2> seen{from};
    std::vector<int2> open{from};
    while (!open.empty()) {
      int2 p = open.back();
      open.pop_back();
      for (auto& [src, targets] : next_) {
        for (int2 t : targets) {
          // Searching backwards swaps the ends of each step, which finds the slots that lead to
          // the start instead of those it leads to.
          int2 a = backwards ? t : src, b = backwards ? src : t;
          if (a == p && seen.insert(b).second) open.push_back(b);
        }
      }
    }
    return seen;
  }

  // Held by reference, and slots_ and the extension pointers point into it too, so the design must
  // outlive this object.
  const LevelDesign& design_;
  std::map<int2, const SlotSettings*> slots_;
  std::map<int2, std::vector<int2>> next_;
  std::set<int2> generators_;
  const LevelExtensionInfo* walls_ = nullptr;
  const LevelExtensionInfo* gravity_ = nullptr;
};

}  // namespace

// Reports only the first problem found. The order matters: the loop search takes for granted a
// target that exists and differs from the teleport's own slot, and it comes last because it builds
// the paths of the whole board.
std::vector<std::string> Teleport::CheckPlacement(const SlotContent& info, int2 position,
                                                  const LevelDesign& design) {
  const LevelParameter* target = FindParameter(info.parameters, "target");
  if (!target) return {"a teleport without its pair: \"" + info.name + "\" has no \"target\""};
  int2 to = target->Coordinate;
  if (to == position) return {"the teleport's target is its own slot " + to.ToString()};
  if (!PlacementCheck::HasSlot(design, to))
    return {"a teleport without its pair: its target " + to.ToString() +
            " is a hole or off the board"};
  if (ChipPaths(design).UnfedLoop(position, to))
    return {"the board can never settle: chips going through this teleport to " + to.ToString() +
            " fall back to it, and no generator stands on that loop"};
  return {};
}

void Teleport::Configure(Config& c) {
  ISlotModifier::Configure(c);
  c.Value("delay", delay);
}

void Teleport::Serialize(pugi::xml_node element) {
  element.append_attribute("target").set_value(target_postion.ToString().c_str());
}

void Teleport::Deserialize(pugi::xml_node element, SlotContent& slotContent) {
  pugi::xml_attribute a = element.attribute("target");
  // A bad attribute is logged and does not stop the restore. Parsing runs before the assignment,
  // so on failure no coordinate is stored, and OnSetupByContentInfo decides what becomes of a
  // teleport without a target.
  try {
    if (!a) throw std::runtime_error("missing");
    slotContent["target"].Coordinate = int2::Parse(a.value());
  } catch (const std::exception&) {
    Log::Error("saved piece Teleport \"" + slotContent.name +
               "\": the attribute \"target\" is missing or not a coordinate");
  }
}

void Teleport::OnSetupByContentInfo(Slot* s, SlotContent& info) {
  // The parameter is looked for before it is indexed, because indexing a description creates a
  // missing entry.
  Slot* to = info.HasParameter("target") ? Slot::HasSlot(info["target"].Coordinate) : nullptr;
  if (!to) {
    LayerSetting::LeaveOut(
        *this, info.HasParameter("target")
                   ? "its target " + info["target"].Coordinate.ToString() + " has no slot"
                   : std::string("it has no \"target\""));
    return;
  }
  if (to == s) {
    LayerSetting::LeaveOut(*this, "its target is its own slot");
    return;
  }
  target = to;
  target_postion = to->position;
  // Started only once the target is known, so a teleport that was left out never polls.
  StartRoutine(FrameCheck());
}

bool Teleport::Refilling() {
  auto& session = SessionInfo::current;
  return session && session->isPlaying && session->rule &&
         session->rule->mode == PlayingMode::Gravity;
}

Routine Teleport::FrameCheck() {
  for (;;) {
    if (!Refilling()) {
      // Entering and leaving the refill wakes every sleeper, so this costs nothing meanwhile.
      co_yield Wait::Until{[] { return Refilling(); }, &wake_};
      // Runs after each wait, so the limit of one pass per chip starts afresh with the next
      // refill.
      moved_.clear();
    }
    Check();
    co_yield Wait::Frame;
  }
}

void Teleport::Check() {
  if (!slot || !target) return;
  IChip* chip = slot->chip();
  if (!chip || target->chip() || slot->block || target->block) return;
  double now = GameTime::time();
  if (now < lastTime + delay) return;
  // The timer restarts before the chip's position is tested, so a chip still falling uses up the
  // interval too. With a delay of 0.15, a failed try at 2.00 is repeated no sooner than 2.15.
  lastTime = now;
  float off = Project::main ? Project::main->slot_offset : 0.7f;
  // Compares squared lengths. With an offset of 0.7 the limit is 0.49 / 6, about 0.082, so the
  // chip must be within roughly 0.29 of its slot's centre, some 41% of the slot spacing.
  if (chip->localPosition.sqrMagnitude() > off * off / 6) return;
  for (auto& r : moved_)
    if (r.get() == chip) return;
  TeleportChip(chip, target);
}

void Teleport::TeleportChip(IChip* chip, Slot* to) {
  // Repeats part of Check's tests because this method can also be called directly. It is less
  // strict about blocks: Check refuses any block on the target, while here one that can contain a
  // chip is accepted.
  if (!chip || !chip->slot || chip->destroying() || !to || to->chip()) return;
  if (to->block && !to->block->CanItContainChip()) return;
  moved_.emplace_back(chip);
  to->SetChip(chip);
  // Set after the chip has changed slots, so the zero offset refers to the target and the chip
  // appears there already settled.
  chip->localPosition = float3{};
  chip->Wake();
}

}  // namespace chipfall

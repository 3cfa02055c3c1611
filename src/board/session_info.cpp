// Session state: the design copy, colour mask and bake, moves, score, stars and goals.
#include "board/session_info.h"

#include <algorithm>
#include <map>

#include "board/chip_physic.h"
#include "board/chips_provider.h"
#include "board/level_goal.h"
#include "board/level_rule.h"
#include "board/project.h"
#include "board/slot.h"
#include "framework/analytics.h"
#include "framework/content.h"
#include "framework/urandom.h"
#include "framework/utils.h"
#include "level/level_design.h"
#include "platform/class_reset.h"
#include "platform/log.h"
#include "platform/platform_random.h"
#include "platform/scheduler.h"

namespace chipfall {

// ---- ColorMask

void ColorMask::Set(ItemColor from, ItemColor to) {
  // An existing key is overwritten in place, so a colour occurs once as a key and keeps its
  // position. Keys, Values and the saved mask text all follow that order.
  for (auto& p : pairs_) {
    if (p.first == from) {
      p.second = to;
      return;
    }
  }
  pairs_.push_back({from, to});
}

bool ColorMask::Has(ItemColor from) const {
  for (auto& p : pairs_)
    if (p.first == from) return true;
  return false;
}

ItemColor ColorMask::Get(ItemColor from, ItemColor fallback) const {
  for (auto& p : pairs_)
    if (p.first == from) return p.second;
  return fallback;
}

std::vector<ItemColor> ColorMask::Keys() const {
  std::vector<ItemColor> v;
  for (auto& p : pairs_) v.push_back(p.first);
  return v;
}

std::vector<ItemColor> ColorMask::Values() const {
  std::vector<ItemColor> v;
  for (auto& p : pairs_) v.push_back(p.second);
  return v;
}

// ---- SessionInfo

SessionInfo::SessionInfo() = default;

// The map is returned by reference so that further kinds can be added. FromXml looks providers up
// here by element name and skips names it does not find, so a kind must be registered before a
// session using it is restored. Each thread has its own map.
std::map<std::string, std::function<std::shared_ptr<IReactionProvider>()>>&
SessionInfo::reactionProviderKinds() {
  static thread_local std::map<std::string, std::function<std::shared_ptr<IReactionProvider>()>>
      kinds{{ChipsProvider::kindName, [] { return std::make_shared<ChipsProvider>(); }}};
  return kinds;
}

// Works on a clone because the session changes its design during play: BurnMove lowers movesCount
// and ColorPasses writes colours into the pieces. The colour count is forced into 1 to 6 first, as
// the mask is sized by it; a design asking for 8 plays with 6.
SessionInfo::SessionInfo(const LevelDesign& design) {
  _design = design.Clone();
  if (_design->colorCount > 6) {
    Log::Error("Level " + std::to_string(_design->number) + " asks for " +
               std::to_string(_design->colorCount) + " colours; only 6 exist, so 6 are used");
    _design->colorCount = 6;
  }
  if (_design->colorCount < 1) {
    Log::Error("Level " + std::to_string(_design->number) + " asks for " +
               std::to_string(_design->colorCount) + " colours; 1 is used");
    _design->colorCount = 1;
  }
  // The mask must come before Bake: ColorPasses takes its colours from the mask's keys, and
  // SetMask does nothing once the session is baked.
  SetMask();
  Bake(true);
}

SessionInfo::~SessionInfo() = default;

int SessionInfo::level() const {
  return _design ? _design->number : 0;
}
int SessionInfo::GetMovesCount() const {
  return _design ? _design->movesCount : 0;
}

void SessionInfo::SetPlaying(bool on) {
  isPlaying = on;
  Scheduler::WakeAll();
}

// The booster is stored before the event is raised, so whoever wakes on it already sees the new
// choice.
void SessionInfo::SetBooster(IBooster* booster) {
  mBooster = booster;
  if (rule) rule->modeWake.Raise();
}

// Ignored after baking, because the rule, goals and active area have by then been derived from the
// old design.
void SessionInfo::SetDesign(std::shared_ptr<LevelDesign> design) {
  if (!baked) _design = std::move(design);
}

void SessionInfo::SetMask() {
  if (baked || !_design) return;
  colorMask = MaskFor(*_design);
}

// Pairs the first n physical colours with the first n entries of a shuffled copy. With colorCount
// 4 the keys are the first four physical colours, while their images may come from anywhere in the
// list. The count is clamped here as well, since this can be called with a design the constructor
// has not corrected.
ColorMask SessionInfo::MaskFor(const LevelDesign& design) {
  ColorMask mask;
  URandom random(Project::randomSeed * design.number);
  std::vector<ItemColor> physical(ItemColorUtils::physiscalColors.begin(),
                                  ItemColorUtils::physiscalColors.end());
  auto shuffled = Utils::Unsort(physical, &random);
  int n = std::clamp(design.colorCount, 0, 6);
  for (int i = 0; i < n; ++i) mask.Set(physical[i], shuffled[i]);
  return mask;
}

void SessionInfo::SetMask(const ColorMask& mask) {
  if (!baked) colorMask = mask;
}

namespace {

ItemColor ContentColor(SlotSettings* s) {
  SlotContent* c = s ? s->current() : nullptr;
  if (!c || !c->HasParameter("color")) return ItemColor::Unknown;
  return (*c)["color"].ItemColor;
}

}  // namespace

// Gives uncoloured pieces a colour in level colours, then translates the board into real colours
// as the last step. With an empty mask there is nothing to choose from and the design stays as it
// is.
void SessionInfo::ColorPasses() {
  std::vector<ItemColor> colors = colorMask.Keys();
  if (colors.empty()) return;
  // The map points into the design's slot vector, so that vector must not grow or shrink while the
  // passes run. For a repeated position the first slot is kept.
  std::map<int2, SlotSettings*> byPos;
  for (auto& s : _design->slots) byPos.emplace(s.position, &s);
  // Reads the pieces as they are at the moment of the call, so later passes see the colours chosen
  // by earlier ones.
  auto neighbours = [&](int2 p) {
    std::map<Side, ItemColor> nears;
    for (Side side : Utils::allSides) {
      auto it = byPos.find(p + side);
      if (it == byPos.end()) continue;
      ItemColor c = ContentColor(it->second);
      if (ItemColorUtils::IsMatchableColor(c)) nears[side] = c;
    }
    return nears;
  };
  // Candidates are worked out before any uncoloured piece gets a colour, so they depend only on
  // colours the design fixed.
  std::vector<std::pair<int2, std::vector<ItemColor>>> remembered;
  for (auto& s : _design->slots) {
    SlotContent* c = s.current();
    if (!c) continue;
    if ((*c)["color"].ItemColor != ItemColor::Unknown) continue;
    remembered.push_back(
        {s.position, rule->ColorGeneration(colors, neighbours(s.position),
                                           LevelRule::GenerationType::AllUnkonwn)});
  }
  // Slots are handled as a checkerboard, since side-by-side slots differ in the parity of x + y.
  // Pass 0 takes odd sums, pass 1 even sums, and pass 2 the odd ones again, now from the full
  // colour list and with their even neighbours coloured. Slot (2,3), sum 5, is coloured in passes
  // 0 and 2; slot (2,2), sum 4, only in pass 1.
  for (int pass = 0; pass < 3; ++pass) {
    for (auto& [p, candidates] : remembered) {
      if (((p.x + p.y) & 1) == (pass & 1)) continue;
      auto nears = neighbours(p);
      std::vector<ItemColor> cand =
          pass == 2 ? rule->ColorGeneration(colors, nears, LevelRule::GenerationType::EvenFinal)
                    : candidates;
      SlotContent* c = byPos[p]->current();
      if (!c) continue;
      ItemColor chosen;
      // A piece gets a colour even when the rule leaves no candidate: a random session colour
      // here, or the first candidate below when the second filtering comes back empty.
      if (cand.empty()) {
        chosen = colors[PlatformRandom::Range(0, static_cast<int>(colors.size()))];
      } else {
        auto type = ((p.x + p.y) % 2 == 0) ? LevelRule::GenerationType::EvenSlots
                                           : LevelRule::GenerationType::OddSlots;
        auto r = rule->ColorGeneration(cand, nears, type);
        chosen = r.empty() ? cand.front() : r.front();
      }
      (*c)["color"].ItemColor = chosen;
    }
  }
  // The passes looked at the current content of a slot only; this reaches the other pieces in it
  // that still lack a colour.
  for (auto& s : _design->slots) {
    for (auto& c : s.content) {
      if (c.HasParameter("color") && c["color"].ItemColor == ItemColor::Unknown)
        c["color"].ItemColor = colors[PlatformRandom::Range(0, static_cast<int>(colors.size()))];
    }
  }
  // Must run once and after all choosing. If the mask holds A to B and B to C, a second run would
  // turn an A piece into C.
  for (auto& s : _design->slots) {
    for (SlotContent* c : {s.chip(), s.block()}) {
      if (!c || !c->HasParameter("color")) continue;
      ItemColor& col = (*c)["color"].ItemColor;
      if (ItemColorUtils::IsPhysicalColor(col)) col = colorMask.Get(col, ItemColor::Red);
    }
  }
}

// Runs once and needs a design. The rule comes first because ColorPasses asks it for candidates. A
// restored session passes false, so the colours read from the save are not sent through the mask
// again.
void SessionInfo::Bake(bool colorGeneration) {
  if (baked || !_design) return;
  rule = Content::Emit<LevelRule>(_design->type.get());
  if (!rule) Log::Error("No level rule template is registered; the level cannot be played");
  if (rule) soundTrack = rule->soundTrack;
  _activeArea = _design->area();
  if (colorGeneration && rule) ColorPasses();
  // Goals are all created and listed before the first Initialize, so a goal may look at the others
  // there. A goal whose template yields nothing is left out.
  for (LevelGoalInfo& info : _design->goals) {
    ILevelGoal* goal = Content::Emit<ILevelGoal>(info.template_.get());
    if (!goal) continue;
    goal->SetInfo(info, this);
    goals.push_back(goal);
  }
  for (ILevelGoal* g : goals) g->Initialize();
  // An Up goal starts at row 0; any other direction, or no deep goal, starts at the highest window
  // position. With deepHeight 20 and height 9 that is row 11. The max keeps a design shorter than
  // its window at 0.
  if (_design->deep) {
    IDeepLevelGoal* deepGoal = nullptr;
    for (ILevelGoal* g : goals)
      if ((deepGoal = dynamic_cast<IDeepLevelGoal*>(g))) break;
    if (deepGoal && deepGoal->GetDirection() == DeepLevelDirection::Up)
      deepIndex = 0;
    else
      deepIndex = std::max(0, _design->deepHeight - _design->height());
    _activeArea.position.y = deepIndex;
    _activeArea.size = _design->fieldSize;
    // The frame edges that follow the window on screen.
    if (const Template* edges = Content::GetTemplate("DeepLevelEdges"))
      Content::Emit<ILiveContent>(edges);
  }
  chipPhysic = IChipPhysic::Find(_design->chipPhysic);
  baked = true;
  Analytics::Event("Level Session Started", SessionEventKeys());
}

bool SessionInfo::OutOfLimit() const {
  return GetMovesCount() <= 0;
}

bool SessionInfo::BurnMove() {
  if (!_design || _design->movesCount <= 0) return false;
  _design->movesCount--;
  return true;
}

void SessionInfo::AddMove() {
  if (_design) _design->movesCount++;
}

// Stars are compared before and after, so one addition raises the star event at most once. With
// thresholds 100, 200 and 300, going from 90 to 240 moves starCount from 0 to 2 with a single
// event. Score listeners run before starCount is updated.
void SessionInfo::AddScorePoint(int count) {
  score += count;
  Project::onScoreChanged.Raise();
  int stars = GetStarCount();
  if (stars != starCount) {
    starCount = stars;
    Project::onReachedTheStar.Raise();
  }
}

int SessionInfo::GetStarCount() const {
  return _design ? StarCountFor(*_design, score) : 0;
}

// Tested from the top down, which relies on thresholds that do not decrease from first to third.
int SessionInfo::StarCountFor(const LevelDesign& d, int score) {
  if (score >= d.thirdStarScore) return 3;
  if (score >= d.secondStarScore) return 2;
  if (score >= d.firstStarScore) return 1;
  return 0;
}

void SessionInfo::ReachTheThiedStar() {
  if (_design) score = _design->thirdStarScore;
}

// Completion is latched: once seen, it holds even if a goal would later report otherwise. A level
// without goals is complete at the first call.
bool SessionInfo::IsCompleteTarget() {
  if (_isCompleteTarget) return true;
  for (ILevelGoal* g : goals)
    if (!g->IsComplete()) return false;
  _isCompleteTarget = true;
  return true;
}

bool SessionInfo::IsFaildedTarget() const {
  for (ILevelGoal* g : goals)
    if (g->IsFailed()) return true;
  return false;
}

// Follows the first deep goal that is not complete; without one nothing moves, even when forced.
// The clamp keeps the window inside the design: at row 10 of a maximum 11, a change of 3 gives 11.
// With force, the area and slots are refreshed although the row is unchanged. The new row and area
// are stored before the slots are recalculated.
bool SessionInfo::DeepIndexUpdate(bool force) {
  if (!_design || !_design->deep) return false;
  IDeepLevelGoal* deepGoal = nullptr;
  for (ILevelGoal* g : goals) {
    auto* d = dynamic_cast<IDeepLevelGoal*>(g);
    if (d && !g->IsComplete()) {
      deepGoal = d;
      break;
    }
  }
  if (!deepGoal) return false;
  int index = std::clamp(deepIndex + deepGoal->ChangeDeepIndex(), 0,
                         std::max(0, _design->deepHeight - _design->height()));
  if (index == deepIndex && !force) return false;
  deepIndex = index;
  _activeArea = _design->activeArea();
  _activeArea.position.y = deepIndex;
  Slot::CalculateActiveSlots();
  return true;
}

// Without a statistics provider the record figures are reported as zeros, so the list has the same
// keys either way.
std::vector<std::string> SessionInfo::SessionEventKeys() const {
  std::vector<std::string> keys;
  keys.push_back("Level Number:" + std::to_string(level()));
  keys.push_back("Score:" + std::to_string(score));
  auto stats = sessionStatistics ? sessionStatistics(level()) : SessionStatistics{};
  keys.push_back("Best Score:" + std::to_string(stats.bestScore));
  keys.push_back("Total Session Count:" + std::to_string(stats.totalSessions));
  keys.push_back("Session Count:" + std::to_string(stats.totalCount));
  keys.push_back("Successed Count:" + std::to_string(stats.successedCount));
  keys.push_back("Failed Count:" + std::to_string(stats.failedCount));
  keys.push_back("Escaped Count:" + std::to_string(stats.escapedCount));
  return keys;
}

namespace {

// Releases only this reference to the session; other holders of the shared pointer keep it alive.
const ClassReset::Registrar kReset{"SessionInfo.current", ResetWhen::NewWorld, reset_order::kFacts,
                                   [] { SessionInfo::current.reset(); }};

}  // namespace

}  // namespace chipfall

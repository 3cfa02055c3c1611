// The chain rule: drawing, marks, the release, the long-line feedback and the colour choice.
#include "rules/chain_rule.h"

#include <algorithm>
#include <string>

#include "board/control_assistant.h"
#include "board/field_assistant.h"
#include "board/gravity_lockers.h"
#include "board/hit_context.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/config.h"
#include "platform/platform_random.h"
#include "presentation/colored_background.h"
#include "rules/touching_pair_colors.h"

namespace chipfall {
namespace {

/// Seconds between the hits of an ordinary chain's slots.
constexpr double kHitInterval = 0.05;

// Until a Project exists the pitch falls back to 0.7, so callers need no null check.
float SlotOffset() {
  return Project::main ? Project::main->slot_offset : 0.7f;
}

float2 CentreOf(const Slot* s) {
  float3 c = FieldAssistant::SlotCenter(s->position);
  return {c.x, c.y};
}

// Goes by the links of a, not by coordinates, so two cells that lie side by side without a link do
// not count as neighbours.
bool StraightNeighbours(const Slot* a, const Slot* b) {
  for (Side side : Utils::straightSides)
    if ((*a)[side] == b) return true;
  return false;
}

/// Holds back gravity (and so the Matching stage) while a released chain is being destroyed:
/// between two hits no destroying piece may hold it, when the last ones hit were lock layers.
class ReleaseHold {
 public:
  // The lock lives exactly as long as this object. Copying is deleted because a second destructor
  // would remove the same owner's lock again.
  explicit ReleaseHold(SceneObject* owner) : owner_(owner) { GravityLockers::Add(owner); }
  ReleaseHold(const ReleaseHold&) = delete;
  ReleaseHold& operator=(const ReleaseHold&) = delete;
  ~ReleaseHold() { GravityLockers::Remove(owner_); }

 private:
  SceneObject* owner_;
};

}  // namespace

void MatchChainRule::Configure(Config& c) {
  LevelRule::Configure(c);
  c.Value("maxStackSize", maxStackSize);
  line.Configure(c);
}

void MatchChainRule::CheckTemplate(std::vector<std::string>& problems) const {
  if (maxStackSize < 2)
    problems.push_back("template \"" + name + "\": maxStackSize " + std::to_string(maxStackSize) +
                       " is below 2, so every chain would be long");
}

void MatchChainRule::Initialize() {
  LevelRule::Initialize();
  line.Awake();
  Project::onStackCountChanged.Add([this] { OnStackSizeChanged(); }, this);
  Project::onAllTargetsIsReached.Add([this] { OnAllTargetsIsReached(); }, this);
}

// The handlers capture this, so both must be removed here, by owner, or a later event would call
// into a rule that is gone.
void MatchChainRule::OnKill() {
  Project::onStackCountChanged.RemoveOwner(this);
  Project::onAllTargetsIsReached.RemoveOwner(this);
  LevelRule::OnKill();
}

void MatchChainRule::Serialize(pugi::xml_node element) {
  element.append_attribute("longLineTrick").set_value(longLineTrick);
}

// A missing attribute reads as 0, a negative one is raised to 0 and a huge one is cut to 1048576,
// which leaves the release room to increment the count without overflow.
void MatchChainRule::Deserialize(pugi::xml_node element) {
  // A session saved before the count existed starts without long chains behind it.
  longLineTrick = std::clamp(element.attribute("longLineTrick").as_int(0), 0, 1 << 20);
}

void MatchChainRule::OnAllTargetsIsReached() {
  longLineTrick = 0;
}

bool MatchChainRule::CanIWait() const {
  auto& session = SessionInfo::current;
  return GetMode() == PlayingMode::Wait && session && session->isPlaying && IChip::busyList.empty();
}

// ---- Drawing the chain

void MatchChainRule::Control(bool isBegan, bool isPress, bool isOverUI, float2 point) {
  if (isBegan) {
    if (isOverUI || !ControlAssistant::SlotAt(point)) return;
    StartFillingStack();
  }
  // StartFillingStack can refuse, for instance while a chip is busy. filling then stays off and
  // the rest of the stroke is ignored.
  if (!filling) return;
  if (!isPress) {
    ReleaseStack();
    return;
  }
  if (isOverUI) return;
  float2 probe = point;
  if (!slot_stack.empty()) {
    // One cell pitch from the last slot at most: a fast stroke reaches only its neighbours.
    float2 c = CentreOf(slot_stack.back());
    float2 d = point - c;
    // With a pitch of 0.7, a pointer 2.1 to the right of the last centre is probed 0.7 to the
    // right, so slots in between are not jumped over.
    if (d.length() > SlotOffset()) probe = c + d.normalized() * SlotOffset();
  }
  if (Slot* s = ControlAssistant::SlotAt(probe)) AddSlotToStack(s);
}

void MatchChainRule::StartFillingStack() {
  if (!CanIWait()) return;
  slot_stack.clear();
  filling = true;
  stackColor = ItemColor::Unknown;
  line.Clear();
  Project::onStartFillingStack.Raise();
}

// The strength is the share of a long chain reached: 3 slots of 7 give about 0.43, and a chain
// beyond maxStackSize gives more than 1. The max keeps the divisor from being zero.
void MatchChainRule::TintBackground(size_t length) {
  ColoredBackground::main().SetTargetColor(
      RealColors::Get(stackColor),
      static_cast<float>(length) / static_cast<float>(std::max(1, maxStackSize)));
}

// Takes the slot under the pointer and does one of three things: starts the chain, appends the
// slot, or steps back by one. Holding still on the last slot changes nothing, since that slot is
// already listed and is not the one before the last.
void MatchChainRule::AddSlotToStack(Slot* slot) {
  if (!filling || !slot) return;
  ItemColor color = slot->color();
  if (!ItemColorUtils::IsMatchableColor(color) || !Slot::IsInteractive(slot)) return;
  if (slot_stack.empty()) {
    slot_stack.push_back(slot);
    stackColor = color;
    slot->OnPress();
    TintBackground(1);
    Project::onStackCountChanged.Raise();
    UpdateStackLine();
    return;
  }
  bool fits = color == stackColor || ItemColorUtils::IsUniversalColor(color) ||
              ItemColorUtils::IsUniversalColor(stackColor);
  bool listed = std::find(slot_stack.begin(), slot_stack.end(), slot) != slot_stack.end();
  if (fits && !listed && StraightNeighbours(slot_stack.back(), slot)) {
    slot_stack.push_back(slot);
    // The first coloured slot gives a universal chain its colour: after universal, universal, red
    // the chain is red and blue no longer fits. Marks made while it was universal may be of other
    // colours, so everything outside the chain is unpressed before the event below marks the board
    // again.
    if ((stackColor == ItemColor::Unknown || stackColor == ItemColor::Universal) &&
        color != stackColor) {
      stackColor = color;
      for (Slot* s : Slot::allActive())
        if (s->isPressed && std::find(slot_stack.begin(), slot_stack.end(), s) == slot_stack.end())
          s->OnUnpress();
    }
    slot->OnPress();
    // OnStackSizeChanged listens to this event and reads both slot_stack and stackColor, so both
    // must be up to date before it is raised.
    Project::onStackCountChanged.Raise();
    TintBackground(slot_stack.size());
  }
  // A slot appended just above cannot match here, because it is now the last one and the slot
  // before it is a different one.
  if (slot_stack.size() >= 2 && slot == slot_stack[slot_stack.size() - 2]) {
    // Stepping back onto the slot before the last shortens the chain.
    slot_stack.pop_back();
    // The colour is worked out again from what remains. Stepping back from red in the chain
    // universal, red leaves Universal, so a blue slot may follow next.
    stackColor = ItemColor::Universal;
    for (Slot* s : slot_stack)
      if (ItemColor k = s->color(); !ItemColorUtils::IsUniversalColor(k)) {
        stackColor = k;
        break;
      }
    Project::onStackCountChanged.Raise();
    TintBackground(slot_stack.size());
  }
  UpdateStackLine();
}

// Slots in the chain are skipped because they were pressed as they joined. With maxStackSize 7,
// going from 6 to 7 slots marks the matching pieces elsewhere, and going back to 6 unpresses
// everything outside the chain. A universal chain marks every coloured piece.
void MatchChainRule::OnStackSizeChanged() {
  auto inChain = [&](Slot* s) {
    return std::find(slot_stack.begin(), slot_stack.end(), s) != slot_stack.end();
  };
  bool isLong = static_cast<int>(slot_stack.size()) >= maxStackSize;
  for (Slot* s : Slot::allActive()) {
    if (inChain(s)) continue;
    if (!isLong) {
      s->OnUnpress();
      continue;
    }
    ItemColor k = s->color();
    bool marked = ItemColorUtils::IsUniversalColor(stackColor) ? ItemColorUtils::IsColored(k)
                                                               : k == stackColor;
    if (marked) s->OnPress();
  }
}

void MatchChainRule::UpdateStackLine() {
  line.Clear();
  for (Slot* s : lineSlots()) line.AddPoint(CentreOf(s));
}

// ---- The release

void MatchChainRule::ReleaseStack() {
  // The release works on its own copy: a chain begun while it runs cannot change it.
  released_ = slot_stack;
  // With filling off, lineSlots() returns released_ instead of slot_stack, so the line now follows
  // the copy.
  filling = false;
  StartRoutine(ReleaseStackRoutine());
}

void MatchChainRule::DropChain() {
  for (Slot* s : Slot::allActive()) s->OnUnpress();
  slot_stack.clear();
  released_.clear();
  stackColor = ItemColor::Unknown;
  UpdateStackLine();
  ColoredBackground::main().SetEmpty();
}

Routine MatchChainRule::ReleaseStackRoutine() {
  filling = false;
  // The hits are spread over several waits, so the slots are held through Ref and each is checked
  // before it is used.
  std::vector<Ref<Slot>> chain(released_.begin(), released_.end());
  auto session = SessionInfo::current;
  if (chain.size() < 2 || !session || session->OutOfLimit()) {
    // Nothing is consumed: no move spent, nothing hit, and the pressed locks keep no damage.
    DropChain();
    co_return;
  }
  Project::onReleaseStack.Raise(released_);
  // A local of the coroutine, so gravity stays held across all the waits below until the routine
  // ends.
  ReleaseHold hold(this);
  releasing_ = true;
  session->BurnMove();
  SetMode(PlayingMode::Matching);
  slot_stack.clear();

  // The pressed slots of the whole board decide, marks included, not the chain's length alone: a
  // red chain of 7 on a board with 12 interactive red pieces can count 12 and hit them all.
  int pressed = 0;
  for (Slot* s : Slot::allActive())
    if (s->isPressed) ++pressed;
  if (pressed < maxStackSize) {
    std::vector<Slot*> group;
    for (auto& r : chain)
      if (Slot* s = r.get()) group.push_back(s);
    auto context = HitContext::Make(group, HitReason::Matching);
    // Counts down without the unsigned index wrapping: a chain of 3 visits 2, 1, 0, and the tint
    // fades through 3, 2 and 1 slots.
    for (size_t i = chain.size(); i-- > 0;) {
      TintBackground(i + 1);
      if (Slot* s = chain[i].get()) s->HitAndScore(context);
      // Popped in step with the hits, so the line shrinks to the slots still waiting. The check is
      // needed because released_ is a member that DropChain also clears.
      if (!released_.empty()) released_.pop_back();
      UpdateStackLine();
      co_yield Wait::Seconds{kHitInterval};
    }
    longLineTrick = 0;
  } else {
    Project::onSuperMatch.Raise();
    // The group is gathered in full before the first hit, so a hit that changes a slot's pressed
    // state cannot alter who is in it. There is no wait between these hits.
    std::vector<Slot*> group;
    for (Slot* s : Slot::allActive())
      if (s->isPressed) group.push_back(s);
    auto context = HitContext::Make(group, HitReason::Matching);
    for (Slot* s : group) s->HitAndScore(context);
    longLineTrick++;
  }
  // Moves on once for each consumed chain; a dropped chain returns earlier and leaves it alone.
  matchDate++;
  released_.clear();
  UpdateStackLine();
  stackColor = ItemColor::Unknown;
  ColoredBackground::main().SetEmpty();
  releasing_ = false;
}

// ---- Modes, moves and colours

Routine MatchChainRule::SessionModes(PlayingMode m) {
  if (m != PlayingMode::Wait || longLineTrick <= 0) co_return;
  // The count is cut to 3 in the field itself: a fourth long chain in a row raises it to 4 and it
  // is cut again, so the feedback stays at "LongLine3" until an ordinary chain or reached targets
  // reset it.
  longLineTrick = std::min(longLineTrick, 3);
  if (LevelRule::feedback) LevelRule::feedback("LongLine" + std::to_string(longLineTrick));
}

bool MatchChainRule::IsThereAnyMoves() {
  for (Slot* s : Slot::allActive()) {
    ItemColor k = s->color();
    if (!ItemColorUtils::IsMatchableColor(k)) continue;
    for (Side side : Utils::straightSides) {
      Slot* n = (*s)[side];
      if (n && n->isActiveSlot && ItemColorUtils::IsMatchWith(n->color(), k)) return true;
    }
  }
  return false;
}

std::vector<ChainMove> MatchChainRule::FindMoves() const {
  return FindChainMoves(maxStackSize);
}

std::vector<ItemColor> MatchChainRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                       const std::map<Side, ItemColor>& nears,
                                                       GenerationType type) {
  return TouchingPairColors(colors, nears, type);
}

}  // namespace chipfall

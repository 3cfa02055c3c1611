// Board cells: contents, neighbours, falling topology, hits and the gravity hand-over.
#include "board/slot.h"

#include <algorithm>

#include "board/chip_physic.h"
#include "board/gravity_lockers.h"
#include "board/hit_context.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/score_effect.h"
#include "board/session_info.h"
#include "board/slot_content.h"
#include "framework/config.h"
#include "level/level_design.h"
#include "platform/class_reset.h"
#include "platform/scheduler.h"

namespace chipfall {

// ---- SlotMap

void SlotMap::Clear() {
  order_.clear();
  grid_.clear();
  // A zero width is how Add and Grow recognise an empty map, so the size has to go back to zero
  // together with the lists.
  size_ = {0, 0};
  origin_ = {0, 0};
}

// Rebuilds the lookup grid over the old rectangle stretched to include p, and refills it from
// order_. With one slot at (3,2), adding (5,1) gives lo (3,1) and size 3 by 2; the old slot then
// has offset (0,1) and lands at index 1*3+0 = 3.
void SlotMap::Grow(int2 p) {
  int2 lo = origin_, hi = origin_ + size_ - int2{1, 1};
  if (size_.x == 0) lo = hi = p;
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  int2 nsize = hi - lo + int2{1, 1};
  std::vector<Slot*> g(static_cast<size_t>(nsize.x) * nsize.y, nullptr);
  for (Slot* s : order_) {
    int2 q = s->position - lo;
    g[static_cast<size_t>(q.y) * nsize.x + q.x] = s;
  }
  grid_ = std::move(g);
  origin_ = lo;
  size_ = nsize;
}

void SlotMap::Add(Slot* slot) {
  int2 q = slot->position - origin_;
  if (size_.x == 0 || q.x < 0 || q.y < 0 || q.x >= size_.x || q.y >= size_.y) {
    // The slot must be in order_ before Grow runs, because Grow fills the new grid from that list
    // alone.
    order_.push_back(slot);
    Grow(slot->position);
    return;
  }
  Slot*& cell = grid_[static_cast<size_t>(q.y) * size_.x + q.x];
  if (cell) {
    // A second slot at one coordinate replaces the first in lookups, as a map would.
    auto it = std::find(order_.begin(), order_.end(), cell);
    // The newcomer takes over the old slot's place in the walking order, so the order and the
    // count stay as they were.
    if (it != order_.end()) *it = slot;
  } else {
    order_.push_back(slot);
  }
  cell = slot;
}

// An empty map has size 0, so every coordinate fails the range test and yields null before the
// grid is indexed.
Slot* SlotMap::Get(int2 p) const {
  int2 q = p - origin_;
  if (q.x < 0 || q.y < 0 || q.x >= size_.x || q.y >= size_.y) return nullptr;
  return grid_[static_cast<size_t>(q.y) * size_.x + q.x];
}

// ---- Slot

namespace {
// Bumped whenever some slot's falling map changes; slots rebuild their sources lazily.
thread_local uint64_t fallingVersion = 1;
}  // namespace

// Each thread has its own board: this map, the active map, `interactive` and the falling version
// are all thread-local.
SlotMap& Slot::all() {
  static thread_local SlotMap m;
  return m;
}

SlotMap& Slot::allActive() {
  static thread_local SlotMap m;
  return m;
}

Slot::CellRect Slot::ActiveRect() {
  // The map grows its lookup grid over exactly this rectangle as slots are added (a slot's
  // position is set before it is added and never changes), so it is read, not recomputed.
  const SlotMap& active = allActive();
  if (active.empty()) return {};
  return {active.origin(), active.extent()};
}

Slot::Slot() {
  falling.push_back({Side::Bottom, nullptr});
}

// A copy takes the base and the animator only. Pieces, neighbours and falling targets start fresh,
// as they would otherwise point into the source slot's surroundings.
Slot::Slot(const Slot& o) : ILiveContent(o), slotAnimator(o.slotAnimator) {
  falling.push_back({Side::Bottom, nullptr});
}

void Slot::Configure(Config& c) {
  slotAnimator.Configure(c);
}

void Slot::Initialize() {}

bool Slot::IsInteractive(const Slot* slot) {
  if (!slot) return false;
  if (!interactive || interactive->empty()) return true;
  return std::find(interactive->begin(), interactive->end(), slot->position) != interactive->end();
}

// Keeps both ends of the link in step: a chip's slot and that slot's _chip change together.
// Neighbours are woken while the former chip is still in place, so it hears of the change too.
void Slot::SetChip(IChip* chip) {
  if (chip == _chip) return;
  WakeChipsAround();
  if (!chip) {
    if (_chip) _chip->slot = nullptr;
    _chip = nullptr;
    return;
  }
  if (_chip) _chip->slot = nullptr;
  if (Slot* old = chip->slot) {
    old->WakeChipsAround();
    // The old slot lets go only if it still holds this chip; it may have received another one
    // already.
    if (old != this && old->_chip == chip) old->_chip = nullptr;
  }
  _chip = chip;
  chip->SetParent(this, true);
  chip->slot = this;
  // The wake at the top ran before this chip belonged here, so it needs its own.
  chip->Wake();
}

// A block hides the chip under it: an uncoloured block gives Unknown even when the chip has a
// colour.
ItemColor Slot::color() {
  if (block) {
    IColored* c = block->colored();
    return c ? c->color() : ItemColor::Unknown;
  }
  if (_chip) {
    IColored* c = _chip->colored();
    if (c) return c->color();
  }
  return ItemColor::Unknown;
}

std::vector<ISlotContent*> Slot::Content() const {
  std::vector<ISlotContent*> out;
  if (block) out.push_back(block);
  if (_chip) out.push_back(_chip);
  for (auto* m : modifiers) out.push_back(m);
  return out;
}

// Fills only the slot's side of the link. The piece's own slot pointer and parent are left to the
// caller, as in ISlotContent::Setup.
void Slot::AttachContent(ISlotContent* piece) {
  WakeChipsAround();
  switch (piece->kind()) {
    case ISlotContent::Kind::Chip:
      _chip = static_cast<IChip*>(piece);
      break;
    case ISlotContent::Kind::Block:
      block = static_cast<IBlock*>(piece);
      break;
    case ISlotContent::Kind::Modifier: {
      auto* m = static_cast<ISlotModifier*>(piece);
      // Attaching the same modifier twice keeps one entry, so a hit reaches it once.
      if (std::find(modifiers.begin(), modifiers.end(), m) == modifiers.end())
        modifiers.push_back(m);
      break;
    }
  }
  if (_chip) _chip->Wake();
}

// Each place is cleared only if it still holds this very piece. That makes a second detach
// harmless, which matters because both DestroyingSequence and OnKill detach, and a successor
// already standing here is not thrown out.
void Slot::DetachContent(ISlotContent* piece) {
  WakeChipsAround();
  if (piece->isChip()) static_cast<IChip*>(piece)->Wake();
  switch (piece->kind()) {
    case ISlotContent::Kind::Chip:
      if (_chip == piece) _chip = nullptr;
      break;
    case ISlotContent::Kind::Block:
      if (block == piece) block = nullptr;
      break;
    case ISlotContent::Kind::Modifier:
      modifiers.erase(std::remove(modifiers.begin(), modifiers.end(), piece), modifiers.end());
      break;
  }
}

bool Slot::CheckModifier(const std::function<bool(ISlotModifier*)>& condition) const {
  return GetModifier(condition) != nullptr;
}

// An empty condition accepts the first modifier, so CheckModifier with an empty function asks
// whether the slot has any modifier at all.
ISlotModifier* Slot::GetModifier(const std::function<bool(ISlotModifier*)>& condition) const {
  for (auto* m : modifiers)
    if (!condition || condition(m)) return m;
  return nullptr;
}

// A block takes the whole hit, leaving modifiers and chip untouched. Without a block the rewards
// of all modifiers and the chip are added up.
int Slot::Hit(const HitContextPtr& context) {
  if (!isActiveSlot) return 0;
  OnUnpress();
  if (block) return block->Hit(context);
  int sum = 0;
  auto mods = modifiers;  // a hit may remove a modifier
  for (auto* m : mods) sum += m->Hit(context);
  if (_chip) sum += _chip->Hit(context);
  return sum;
}

int Slot::HitAndScore(const HitContextPtr& context) {
  int2 at = position;
  float3 where = this->worldPosition();
  int score = Hit(context);
  (void)at;
  ScoreEffect::ShowScore(where, score, color(), 1);
  return score;
}

void Slot::OnPress() {
  if (isPressed) return;
  isPressed = true;
  if (block)
    block->OnPress();
  else if (_chip)
    _chip->OnPress();
}

// The flag pairs each release with one press. The release goes to whatever stands on top now,
// which need not be the piece that was pressed.
void Slot::OnUnpress() {
  if (!isPressed) return;
  isPressed = false;
  if (block)
    block->OnUnpress();
  else if (_chip)
    _chip->OnUnpress();
}

void Slot::Highlight() {
  ItemColor c = color();
  if (ItemColorUtils::IsPhysicalColor(c)) tint = RealColors::Get(c);
  slotAnimator.Play("Highlight");
}

void Slot::Unlight() {
  tint = Color{1, 1, 1, 1};
  slotAnimator.Play("Unlight");
}

// An uncoloured block still shields the chip below it from the new colour.
void Slot::Repaint(ItemColor c) {
  if (!ItemColorUtils::IsColored(c)) return;
  if (block) {
    if (block->colored()) ISlotContent::Repaint(block, c);
  } else if (_chip && _chip->colored()) {
    ISlotContent::Repaint(_chip, c);
  }
}

// Null means either that the direction is not in the map or that nothing lies that way.
Slot* Slot::FallingTarget(Side side) const {
  for (auto& [s, t] : falling)
    if (s == side) return t;
  return nullptr;
}

// A new direction has no target until CulculateFallingSlot runs again; adding an existing one
// changes nothing and wakes nobody.
void Slot::AddFallingDirection(Side side) {
  for (auto& [s, t] : falling)
    if (s == side) return;
  falling.push_back({side, nullptr});
  FallingChanged();
}

void Slot::SetFallingDirections(std::initializer_list<Side> sides) {
  ClearFalling();
  for (Side s : sides) AddFallingDirection(s);
}

void Slot::ClearFalling() {
  falling.clear();
  FallingChanged();
}

void Slot::FallingChanged() {
  ++fallingVersion;
  Scheduler::WakeAll();
}

const std::vector<Slot*>& Slot::FallingSources() const {
  // One stale call refreshes every slot on the board, so later calls for the same version only
  // return their list. The version starts at 1 and a slot's stamp at 0, which forces the first
  // build.
  if (sourcesVersion_ != fallingVersion) {
    for (Slot* s : all()) {
      s->fallingSources_.clear();
      s->sourcesVersion_ = fallingVersion;
    }
    // Filling needs a pass of its own: clearing and filling in one loop would wipe entries that
    // earlier slots had just added to a later one.
    for (Slot* s : all()) {
      for (auto& [side, target] : s->falling)
        if (target) target->fallingSources_.push_back(s);
    }
    // A slot outside the board map (being built or removed) has no sources.
    sourcesVersion_ = fallingVersion;
  }
  return fallingSources_;
}

void Slot::WakeChipsAround() const {
  if (_chip) _chip->Wake();
  // Outside Gravity a chip at rest sleeps whatever the slots around it hold, and entering
  // Gravity wakes every sleeper: only this slot's own chip needs to hear of the change.
  const auto& session = SessionInfo::current;
  const LevelRule* rule = session ? session->rule.get() : nullptr;
  // Raised in every mode, hence before the early return below.
  if (rule) rule->restWake.Raise();
  if (rule && rule->GetMode() != PlayingMode::Gravity) return;
  for (Slot* s : FallingSources())
    if (s->_chip) s->_chip->Wake();
  // Sources were woken above in any case; the eight neighbours matter only to a chip motion that
  // reads them. Without a chip motion they are woken as well.
  if (session && session->chipPhysic && !session->chipPhysic->ReadsNeighbours()) return;
  for (Slot* n : nearSlot)
    if (n && n->_chip) n->_chip->Wake();
}

// Finds the landing slot for each direction. An adjacent slot is taken through nearSlot, so a
// missing link there leaves no target. Over a gap the search goes straight on: from (2,5)
// downwards with nothing at y 4 and 3, a slot at (2,2) becomes the target.
void Slot::CulculateFallingSlot() {
  const area whole = SessionInfo::current && SessionInfo::current->_design
                         ? SessionInfo::current->design().area()
                         : area(int2{0, 0}, int2{64, 64});
  for (auto& [d, target] : falling) {
    target = nullptr;
    int2 next = position + d;
    if (HasSlot(next)) {
      target = (*this)[d];
      continue;
    }
    int2 p = position;
    while (whole.IsItInclude(p)) {
      // The area test precedes the step, so the last cell looked up may lie just outside; HasSlot
      // answers null there.
      p = p + d;
      if (Slot* s = HasSlot(p)) {
        target = s;
        break;
      }
    }
  }
  FallingChanged();
}

void Slot::InitializeAll() {
  for (Slot* s : all()) {
    for (Side side : Utils::allSides) s->nearSlot[int(side)] = HasSlot(s->position + side);
  }
  // Falling targets read nearSlot, so the neighbour links have to be set first.
  for (Slot* s : all()) s->CulculateFallingSlot();
  CalculateActiveSlots();
  if (SessionInfo::current && SessionInfo::current->chipPhysic)
    SessionInfo::current->chipPhysic->Initialize();
  interactive.reset();
}

void Slot::CalculateActiveSlots() {
  auto& active = allActive();
  active.Clear();
  area a = SessionInfo::current ? SessionInfo::current->activeArea()
                                : area(int2{-1000, -1000}, int2{2000, 2000});
  for (Slot* s : all()) {
    // Flags are cleared on the whole board first, so a slot that has left the active area loses
    // its mark.
    s->isActiveSlot = false;
    if (a.IsItInclude(s->position)) active.Add(s);
  }
  for (Slot* s : active) s->isActiveSlot = true;
}

bool Slot::MayHandOver() const {
  if (!gravity || !LevelRule::AnyInGravity()) return false;
  const auto& session = SessionInfo::current;
  if (!session || !session->isPlaying) return false;
  // One handle check for both questions: this runs for every falling chip on every frame.
  const LevelRule* rule = session->rule.get();
  if (!rule || rule->GetMode() != PlayingMode::Gravity) return false;
  // The lock is board-wide: one piece in its destroying sequence holds back every hand-over.
  if (!_chip || block || !GravityLockers::Empty()) return false;
  // A chip resting on this slot's centre is at no distance from it; no need to walk the
  // parents for that.
  if (_chip->parent() != this || _chip->localPosition != float3{}) {
    // A chip still on its way here may be passed on early once it is near the centre on both axes.
    // With the fallback 0.7, an offset of 0.5 passes and 0.8 has to wait.
    float off = Project::main ? Project::main->slot_offset : 0.7f;
    float3 d = _chip->worldPosition() - worldPosition();
    if (std::abs(d.x) > off || std::abs(d.y) > off) return false;
  }
  return !falling.empty();
}

bool Slot::CanHandOver() const {
  IChipPhysic* physic = SessionInfo::current ? SessionInfo::current->chipPhysic : nullptr;
  return MayHandOver() && physic && physic->CanFall(this);
}

// Passing the chip on empties this slot, which normally ends the loop after one round. It relies
// on GetFallingSlot naming another slot, since SetChip returns at once for a chip already in place
// and the condition would stay true.
bool Slot::GravityReaction() {
  bool handed = false;
  while (MayHandOver()) {
    IChipPhysic* physic = SessionInfo::current->chipPhysic;
    Slot* target = physic ? physic->GetFallingSlot(this) : nullptr;
    if (!target) break;
    IChip* c = _chip;
    c->toLand = true;
    target->SetChip(c);
    handed = true;
  }
  return handed;
}

namespace {

// The slot lists and the slots open to the player.
const ClassReset::Registrar kReset{"Slot.all", ResetWhen::NewWorld, reset_order::kFacts, [] {
                                     // Both maps hold plain pointers to the same slots, so they
                                     // are emptied together; clearing them deletes no slot.
                                     Slot::all().Clear();
                                     Slot::allActive().Clear();
                                     Slot::interactive.reset();
                                   }};

}  // namespace

}  // namespace chipfall

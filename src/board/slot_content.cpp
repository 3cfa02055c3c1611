// The piece base: capabilities, hits and the destroying sequence.
#include "board/slot_content.h"

#include <algorithm>
#include <iterator>

#include "board/effect.h"
#include "board/gravity_lockers.h"
#include "board/hit_context.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "framework/config.h"
#include "platform/class_reset.h"
#include "platform/scheduler.h"

namespace chipfall {

// Carries a piece from its placement in a slot to its end. Setup links piece and slot, Hit takes
// off a layer or starts the destroying sequence, and that sequence announces the end, locks
// gravity while the piece goes, detaches it and kills it. Chips are also kept in a thread-wide
// list with a count of those falling, which Initialize and OnKill must change in pairs. A copy
// takes only the configured look and the kind, so slot, hit state and cached capabilities start
// fresh.
ISlotContent::ISlotContent(const ISlotContent& o)
    : ILiveContent(o),
      shortName(o.shortName),
      animator(o.animator),
      sound(o.sound),
      destroyingEffect(o.destroyingEffect),
      kind_(o.kind_) {}

// The pointers lead into this very object, so they must not be copied to another piece. A missing
// capability is cached as null, which is why `ready` is a separate flag.
void ISlotContent::FillCaps() {
  caps_.colored = CachedCast<IColored>(this);
  caps_.layered = CachedCast<ILayered>(this);
  caps_.destroyable = CachedCast<IDestroyable>(this);
  caps_.bomb = CachedCast<IBomb>(this);
  caps_.ready = true;
}

void ISlotContent::Configure(Config& c) {
  c.Value("shortName", shortName);
  c.Value("destroyingEffect", destroyingEffect);
  animator.Configure(c);
  sound.Configure(c);
}

void ISlotContent::Initialize() {
  PlayCue("Awake");
}

void ISlotContent::OnKill() {
  // A piece killed in the middle of its destroying sequence would otherwise leave its lock behind
  // and stop gravity on the whole board.
  GravityLockers::Remove(this);
  // A killed piece (hidden, replaced, mixed away) no longer stands in its slot.
  if (slot) slot->DetachContent(this);
}

void ISlotContent::PlayCue(std::string_view name) {
  animator.Play(name);
  sound.Play(name);
}

void ISlotContent::OnPress() {
  PlayCue("Press");
}
void ISlotContent::OnUnpress() {
  PlayCue("Unpress");
}

bool ISlotContent::isActiveContent() const {
  return slot && slot->isActiveSlot;
}

int ISlotContent::Hit(const HitContextPtr& ctx) {
  if (!slot || !slot->isActiveSlot) return 0;
  auto& session = SessionInfo::current;
  // A piece made by the current match is immune to it: born at 7 it ignores hits while matchDate
  // is 7 and takes them from 8 on.
  if (session && session->rule && birthDate >= session->rule->matchDate) return 0;
  IDestroyable* d = destroyable();
  if (d && _destroying) return 0;
  context = ctx;
  if (ILayered* l = layered()) {
    // With three layers a hit leaves two and pays the layer reward. From one layer it reaches zero
    // and goes on to the destruction below.
    l->SetLayer(l->layer() - 1);
    if (l->layer() > 0) {
      l->OnChangeLayer(l->layer());
      return l->destroyLayerReward();
    }
  }
  if (!d) return 0;
  StartDestroying();
  // The reward is returned at once, while the sequence goes on over later frames.
  return d->destroyReward();
}

void ISlotContent::StartDestroying() {
  if (!destroyable() || _destroying) return;
  StartRoutine(DestroyingSequence());
}

Routine ISlotContent::DestroyingSequence() {
  IDestroyable* d = destroyable();
  // _destroying is set in here and not in StartDestroying, so a second sequence started before
  // that moment has to end here.
  if (!d || _destroying) co_return;
  if (slot && slot->isPressed) slot->OnUnpress();
  _destroying = true;
  if (isChip()) static_cast<IChip*>(this)->Wake();
  Project::onChipCrush.Raise();
  OnStartDestroying();
  co_yield Wait::Frame;

  AnnounceDestroy();
  // From here until Destroying is over no slot hands its chip on and no generator creates a piece.
  GravityLockers::Add(this);
  if (const Template* t = destroyingEffect.get()) {
    if (auto* effect = Content::Emit<ILiveContent>(t)) {
      effect->SetWorldPosition(worldPosition());
      if (IColored* c = colored()) effect->tint = RealColors::Get(c->color());
      OnCreateDestroyingEffect(effect);
      if (auto* played = CachedCast<IEffect>(effect)) played->Play();
    }
  }
  co_yield Wait::Seconds{0.05};

  co_yield d->Destroying();

  GravityLockers::Remove(this);
  OnEndDestroying();
  // The slot is vacated before the events, so listeners find it free, and Kill comes last, so the
  // piece they are given has not been killed yet.
  if (slot) slot->DetachContent(this);
  Project::onSlotContentDestroyed.Raise(this);
  Project::onSomeContentDestroyed.Raise();
  Kill();
}

std::vector<std::string> ISlotContent::GetAnimationNames() {
  std::vector<std::string> names{"Awake"};
  if (isChip()) names.push_back("Landing");
  names.push_back("Flashing");
  if (destroyable()) names.push_back("Destroying");
  if (layered()) names.push_back("LayerDown");
  if (colored()) {
    names.push_back("Unpress");
    names.push_back("Press");
    names.push_back("Pressed");
  }
  return names;
}

std::vector<std::string> ISlotContent::GetSoundNames() {
  return GetAnimationNames();
}

void ISlotContent::Setup(Slot* s) {
  // The reset transform puts the piece exactly on the slot's centre, the case Slot::MayHandOver
  // accepts without measuring.
  SetParent(s);
  localPosition = float3{};
  localScale = float3{1, 1, 1};
  slot = s;
  s->AttachContent(this);
  if (isChip()) static_cast<IChip*>(this)->Wake();
}

void ISlotContent::AnnounceDestroy() {
  if (destroyAnnounced) return;
  // Set before the event, so a listener that leads back here does not announce the piece twice.
  destroyAnnounced = true;
  Project::onSlotContentPrepareToDestroy.Raise(this);
}

void ISlotContent::Hide() {
  Kill();
}

void ISlotContent::Repaint(ISlotContent* piece, ItemColor color) {
  if (!piece) return;
  if (IColored* c = piece->colored()) {
    c->SetColor(color);
    piece->tint = RealColors::Get(color);
  }
}

// ---- IChip

namespace {
std::vector<IChip*>& ChipList() {
  static thread_local std::vector<IChip*> chips;
  return chips;
}
}  // namespace

const std::vector<IChip*>& IChip::allChips() {
  return ChipList();
}

void IChip::Initialize() {
  ISlotContent::Initialize();
  ChipList().push_back(this);
  listedChip_ = true;
  // SetFalling leaves the count alone for a chip not yet listed, so one that is already falling is
  // counted here.
  if (falling) ++fallingChips_;
  StartRoutine(MotionRoutine());
}

void IChip::OnKill() {
  if (listedChip_) {
    // Listed once; searched from the end, where the refills are.
    auto& v = ChipList();
    // A reverse iterator's base lies one past its element; stepping on first gives the forward
    // position of the chip itself. For the last of five chips that is index 4.
    if (auto it = std::find(v.rbegin(), v.rend(), this); it != v.rend())
      v.erase(std::next(it).base());
    if (falling) --fallingChips_;
    listedChip_ = false;
  }
  // The swap subscription captures this chip, so it has to go before the chip does.
  StopFlashing();
  ISlotContent::OnKill();
}

std::vector<std::string> IChip::GetAnimationNames() {
  return ISlotContent::GetAnimationNames();
}

void IChip::OnLand() {
  animator.Play("Landing");
  if (slot && slot->isActiveSlot) sound.Play("Landing");
}

void IChip::ParentRemove() {
  if (slot) slot->SetChip(nullptr);
}

void IChip::Flashing() {
  PlayCue("Flashing");
  // The cue plays on every call but the subscription is made once; a second would overwrite the
  // only token that can remove the first.
  if (flashToken_) return;
  flashToken_ = Project::onSwapSuccess.Add([this] { StopFlashing(); }, this);
}

void IChip::StopFlashing() {
  if (!flashToken_) return;
  animator.Complete("Flashing");
  Project::onSwapSuccess.Remove(flashToken_);
  flashToken_ = 0;
}

}  // namespace chipfall

// A coloured lock around a chip that stays put: it loses a layer per hit and opens at the last.
#include "pieces/blocks/lock_block.h"

#include <algorithm>

#include "board/chain_state.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "level/level_design.h"
#include "pieces/piece_color.h"
#include "platform/log.h"

namespace chipfall {

namespace {

// The chain's slots whose current content is a plain chip: a lock's damage per chain.
int PlainChips(const std::vector<Slot*>& chain) {
  return static_cast<int>(std::count_if(chain.begin(), chain.end(), [](Slot* s) {
    ISlotContent* c = s ? s->GetCurrentContent() : nullptr;
    return c && c->isChip() && CachedCast<IDefaultSlotContent>(c);
  }));
}

}  // namespace

void LockBlock::OnPress() {
  ColoredPiece<IBlock>::OnPress();
  pressed = true;
  Unsubscribe();
  Project::onReleaseStack.Add([this](const std::vector<Slot*>& s) { OnReleaseStack(s); }, this);
  Project::onStackCountChanged.Add([this] { OnStackCountChanged(); }, this);
}

void LockBlock::OnUnpress() {
  ColoredPiece<IBlock>::OnUnpress();
  pressed = false;
  stack = 0;
  Unsubscribe();
}

void LockBlock::Unsubscribe() {
  Project::onReleaseStack.RemoveOwner(this);
  Project::onStackCountChanged.RemoveOwner(this);
}

void LockBlock::OnKill() {
  Unsubscribe();
  // A lock that goes without opening (hidden, replaced) gives its slot's gravity back.
  if (holdsGravity_ && slot) slot->gravity = true;
  holdsGravity_ = false;
  ColoredPiece<IBlock>::OnKill();
}

void LockBlock::OnReleaseStack(const std::vector<Slot*>& chain) {
  if (!pressed) {
    damage = 0;
    return;
  }
  damage = PlainChips(chain);
}

void LockBlock::OnStackCountChanged() {
  if (!pressed) return;
  IChainState* chain = IChainState::OfSession();
  if (!chain) return;
  stack = PlainChips(chain->ChainSlots());
  PlayCue("StackChanged");
}

int LockBlock::counterValue() const {
  return std::max(0, _layer - stack);
}

int LockBlock::Hit(const HitContextPtr& context) {
  // Only a released chain sets damage, and never below 0; a hit always takes at least a layer.
  if (damage <= 0) {
    damage = 0;
    return ColoredPiece<IBlock>::Hit(context);
  }
  int sum = 0;
  while (damage > 0) {
    sum += ColoredPiece<IBlock>::Hit(context);
    --damage;
  }
  return sum;
}

void LockBlock::OnChangeLayer(int) {
  if (SessionInfo::current) SessionInfo::current->AddScorePoint(1);
  if (pressed) OnUnpress();
  PlayCue("LayerDown");
}

std::vector<std::string> LockBlock::GetSoundNames() {
  auto names = ColoredPiece<IBlock>::GetSoundNames();
  names.push_back("StackChanged");
  return names;
}

Routine LockBlock::Destroying() {
  if (slot) {
    Slot* s = slot;
    s->DetachContent(this);
    if (holdsGravity_) s->gravity = true;
    holdsGravity_ = false;
    // The chip inside may fall again.
    s->WakeChipsAround();
  }
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

std::vector<std::string> LockBlock::CheckPlacement(const SlotContent& info, int2,
                                                   const LevelDesign& design) {
  auto out = PlacementCheck::Layers(info, maxLayers);
  const LevelParameter* color = FindParameter(info.parameters, "color");
  if (!color) {
    out.push_back("\"" + info.name + "\" has no \"color\": no match could ever open it");
  } else if (ItemColor c = color->ItemColor; c != ItemColor::Unknown) {
    int index = static_cast<int>(c);
    if (!ItemColorUtils::IsPhysicalColor(c) || index >= design.colorCount)
      out.push_back("\"" + info.name + "\" has the colour " + std::to_string(index) +
                    ", which is not one of the level's " + std::to_string(design.colorCount) +
                    " colours (0.." + std::to_string(design.colorCount - 1) +
                    ", or 100 for one chosen at the start)");
  }
  return out;
}

void LockBlock::OnSetupByContentInfo(Slot* s, SlotContent& info) {
  if (!TakeLayersOf(info, maxLayers)) return;
  // A lock of a colour the session does not play could only ever open to blasts.
  if (auto& session = SessionInfo::current) {
    auto palette = session->colorMask.Values();
    ItemColor c = info["color"].ItemColor;
    if (!palette.empty() && std::find(palette.begin(), palette.end(), c) == palette.end()) {
      ItemColor pick = PieceColor::RandomSessionColor(c);
      Log::Warning("LockBlock \"" + name + "\" at " + (s ? s->position.ToString() : "?") +
                   ": its colour " + std::to_string(static_cast<int>(c)) +
                   " is not played in this level; it takes " +
                   std::to_string(static_cast<int>(pick)));
      info["color"].ItemColor = pick;
    }
  }
  if (s) {
    s->gravity = false;
    holdsGravity_ = true;
    s->WakeChipsAround();
  }
  TakeColorOf(info);
}

}  // namespace chipfall

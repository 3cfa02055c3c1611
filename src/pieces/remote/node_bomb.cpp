// Node bombs: one strike to every slot of a colour (or, mixed with another node bomb, to every
// destructible slot); mixed with a bomb, the strikes plant that bomb on plain chips.
#include "pieces/remote/node_bomb.h"

#include <algorithm>

#include "board/effect.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "framework/config.h"
#include "level/slot_content.h"
#include "pieces/piece_color.h"
#include "pieces/remote/remote_strike.h"

namespace chipfall {

// ---- NodeBomb

void NodeBomb::Configure(Config& c) {
  IChip::Configure(c);
  c.Value("mixingPriority", mixingPriority);
  c.Value("rocketEffect", rocketEffect);
}

void NodeBomb::Explode() {
  if (slot) slot->HitAndScore(nullptr);
}

Routine NodeBomb::Destroying() {
  co_yield Mixing(nullptr);
  while (animator.IsPlaying()) co_yield Wait::Frame;
}

std::vector<Slot*> NodeBomb::GetTargets(IChip* secondChip) {
  std::vector<Slot*> out;
  if (secondChip && CachedCast<NodeBomb>(secondChip)) {
    for (Slot* s : Slot::allActive()) {
      ISlotContent* c = s->GetCurrentContent();
      if (c && c->destroyable()) out.push_back(s);
    }
    return out;
  }
  for (Slot* s : Slot::allActive())
    if (s->color() == targetColor) out.push_back(s);
  return out;
}

Routine NodeBomb::Mixing(IChip* secondChip) {
  PlayCue("Destroying");
  targetColor = colorOr(ItemColor::Unknown);
  if (!ItemColorUtils::IsPhysicalColor(targetColor) && secondChip)
    if (IColored* c = secondChip->colored()) targetColor = c->color();
  if (!ItemColorUtils::IsPhysicalColor(targetColor))
    targetColor = PieceColor::RandomSessionColor(targetColor);
  const bool physical = ItemColorUtils::IsPhysicalColor(targetColor);

  if (secondChip) {
    if (auto* effect = Content::Emit<ILiveContent>(destroyingEffect.get())) {
      effect->SetWorldPosition(worldPosition());
      if (physical) effect->tint = RealColors::Get(targetColor);
      OnCreateDestroyingEffect(effect);
      if (auto* e = CachedCast<IEffect>(effect)) e->Play();
    }
  }

  // A partner bomb is planted where the strikes land; a partner node bomb is not: the strikes
  // then reach every destructible slot, and planted node bombs would strike the board again.
  const Template* bombReference = nullptr;
  if (secondChip && secondChip->bomb() && !CachedCast<NodeBomb>(secondChip) &&
      secondChip->original && secondChip->original->As<IChip>())
    bombReference = secondChip->original;

  std::vector<Slot*> targets = GetTargets(secondChip);
  auto drop = [&](Slot* s) {
    if (s) targets.erase(std::remove(targets.begin(), targets.end(), s), targets.end());
  };
  if (secondChip) drop(secondChip->slot);
  drop(slot);

  HitContextPtr context = HitContext::Make(targets, HitReason::Matching);
  // What each strike needs is taken now: the bomb is gone before the strikes land.
  const float3 from = worldPosition();
  const ItemColor color = targetColor;
  for (Slot* target : targets) {
    Ref<Slot> at(target);
    std::function<Routine()> action;
    if (!bombReference) {
      action = [at, context] { return RemoteStrike::HitOnArrival(at, context); };
    } else {
      action = [at, bombReference, color, context]() {
        return RemoteStrike::EmitBomb(at, bombReference, color, context, plantedDelay);
      };
    }
    RemoteStrike::Launch(rocketEffect.get(), from, target, physical ? color : ItemColor::Unknown,
                         std::move(action), bombReference);
  }
  co_return;
}

// ---- ColoredNodeBomb

void ColoredNodeBomb::OnSetupByContentInfo(Slot*, SlotContent& info) {
  TakeColorOf(info);
}

void ColoredNodeBomb::OnSetup(Slot*) {
  TakeColor(PieceColor::KeepPhysicalOrRandom(_color));
}

// ---- NodeGrayBomb

void NodeGrayBomb::Configure(Config& c) {
  NodeBomb::Configure(c);
  c.Value("color", grayTargetColor);
}

void NodeGrayBomb::Serialize(pugi::xml_node element) {
  PieceColor::Write(element, grayTargetColor);
}

void NodeGrayBomb::Deserialize(pugi::xml_node element, SlotContent& slotContent) {
  PieceColor::Read(element, slotContent, ClassName());
}

std::vector<Slot*> NodeGrayBomb::GetTargets(IChip* secondChip) {
  targetColor = grayTargetColor;
  return NodeBomb::GetTargets(secondChip);
}

void NodeGrayBomb::OnSetupByContentInfo(Slot*, SlotContent& info) {
  grayTargetColor = info["color"].ItemColor;
  tint = RealColors::Get(grayTargetColor);
}

void NodeGrayBomb::OnSetup(Slot*) {
  if (ItemColorUtils::IsPhysicalColor(grayTargetColor)) return;
  grayTargetColor = PieceColor::RandomSessionColor(grayTargetColor);
  tint = RealColors::Get(grayTargetColor);
}

}  // namespace chipfall

// The dynamite: a coloured chip with a countdown of moves; any hit defuses it, a count that runs
// out loses the level.
#include "pieces/extra_chips/dynamite.h"

#include <string>

#include "board/effect.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/config.h"
#include "framework/format_error.h"
#include "framework/live_content.h"
#include "framework/urandom.h"
#include "pieces/layer_setting.h"
#include "pieces/piece_color.h"

namespace chipfall {

void Dynamite::Configure(Config& config) {
  LayeredPiece<ColoredPiece<IChip>>::Configure(config);
  if (config.Has("randomLayerRange")) {
    std::string text;
    config.Value("randomLayerRange", text);
    try {
      randomLayerRange = IntRange::Parse(text);
    } catch (const FormatError&) {
      config.Fail("setting \"randomLayerRange\": \"" + text + "\" is not a range \"(min,max)\"");
      return;
    }
    if (randomLayerRange.Min() < 1 || randomLayerRange.Max() > kMostLayers)
      config.Fail("setting \"randomLayerRange\": " + randomLayerRange.ToString() +
                  " is not within 1.." + std::to_string(kMostLayers));
  }
  config.Value("explosionEffect", explosionEffect);
}

std::vector<std::string> Dynamite::GetAnimationNames() {
  auto names = IChip::GetAnimationNames();
  names.push_back("Explosion");
  return names;
}

int Dynamite::Hit(const HitContextPtr& context) {
  // The count goes to zero only for a hit that lands: one the base refuses (a slot outside the
  // play area, a dynamite already going) must not leave a live dynamite at zero.
  const int before = _layer;
  _layer = 0;
  const int reward = ISlotContent::Hit(context);
  if (!_destroying) _layer = before;
  return reward;
}

void Dynamite::OnChangeLayer(int layer) {
  warning = layer < kWarningBelow;
}

Routine Dynamite::Destroying() {
  if (SessionInfo::current) SessionInfo::current->AddScorePoint(1);
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

void Dynamite::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  TakeColorOf(info);
  // A session saved after a count ran out (the save comes before the goal check that loses
  // the level) brings the dynamite back at 0; a level entry never has 0 (chipfall check says
  // so), and one out of 0..99 is left out.
  const int count = info["layer"].Int();
  if (count < 0 || count > kMostLayers) {
    LayerSetting::LeaveOut(*this, "its \"layer\" " + std::to_string(count) + " is not 1.." +
                                      std::to_string(kMostLayers));
    return;
  }
  _layer = count;
  OnChangeLayer(_layer);
}

void Dynamite::OnSetup(Slot*) {
  TakeColor(PieceColor::RandomSessionColor(_color));
  _layer = URandom::main().Range(randomLayerRange);
  OnChangeLayer(_layer);
}

void Dynamite::Explosion() {
  ++explosions;
  PlayCue("Explosion");
  IChip::Explode(worldPosition(), 10, 60);
  if (const Template* t = explosionEffect.get()) {
    if (auto* e = Content::Emit<IEffect>(t)) {
      e->SetWorldPosition(worldPosition());
      if (ItemColorUtils::IsPhysicalColor(_color)) e->Repaint(_color);
      e->Play();
    }
  }
}

Routine DynamiteReaction::React() {
  std::vector<Dynamite*> dynamites;
  for (Dynamite* d : ILiveContent::GetAll<Dynamite>())
    if (d->slot && d->slot->isActiveSlot && !d->destroying()) dynamites.push_back(d);
  if (dynamites.empty()) co_return;
  std::vector<Dynamite*> runOut;
  for (Dynamite* d : dynamites) {
    d->SetLayer(d->layer() - 1);
    d->OnChangeLayer(d->layer());
    if (d->layer() < 1) runOut.push_back(d);
  }
  if (runOut.empty()) co_return;
  if (SessionInfo::current)
    while (SessionInfo::current->BurnMove()) {
    }
  for (Dynamite* d : runOut) d->Explosion();
  co_yield ReactionResult::Gravity;
}

}  // namespace chipfall

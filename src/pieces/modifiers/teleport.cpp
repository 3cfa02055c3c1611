// A teleport: while the board refills, moves the settled chip of its slot to its target slot,
// at most one chip every `delay` seconds.
#include "pieces/modifiers/teleport.h"

#include <algorithm>

#include "board/level_rule.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/config.h"
#include "pieces/layer_setting.h"
#include "platform/game_time.h"
#include "platform/log.h"

namespace chipfall {

void Teleport::Configure(Config& c) {
  ISlotModifier::Configure(c);
  c.Value("delay", delay);
}

void Teleport::Serialize(pugi::xml_node element) {
  element.append_attribute("target").set_value(target_postion.ToString().c_str());
}

void Teleport::Deserialize(pugi::xml_node element, SlotContent& slotContent) {
  pugi::xml_attribute a = element.attribute("target");
  try {
    if (!a) throw std::runtime_error("missing");
    slotContent["target"].Coordinate = int2::Parse(a.value());
  } catch (const std::exception&) {
    Log::Error("saved piece Teleport \"" + slotContent.name +
               "\": the attribute \"target\" is missing or not a coordinate");
  }
}

void Teleport::OnSetupByContentInfo(Slot* s, SlotContent& info) {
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
  lastTime = now;
  float off = Project::main ? Project::main->slot_offset : 0.7f;
  if (chip->localPosition.sqrMagnitude() > off * off / 6) return;
  for (auto& r : moved_)
    if (r.get() == chip) return;
  TeleportChip(chip, target);
}

void Teleport::TeleportChip(IChip* chip, Slot* to) {
  if (!chip || !chip->slot || chip->destroying() || !to || to->chip()) return;
  if (to->block && !to->block->CanItContainChip()) return;
  moved_.emplace_back(chip);
  to->SetChip(chip);
  chip->localPosition = float3{};
  chip->Wake();
}

}  // namespace chipfall

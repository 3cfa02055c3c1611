// The stand-in ad network: simulated loading with a fill rate, the ad panel and its countdown.
#include "services/stand_in_ad_network.h"

#include <algorithm>

#include "framework/config.h"
#include "platform/game_time.h"
#include "presentation/ui_assistant.h"

namespace chipfall {
namespace {

// Simulates an ad network with one slot per served kind, which goes from empty to loading to
// loaded. OnUpdate drives the slots, Show uses up a loaded ad, and Close ends it after the
// countdown and runs its completion callback. The pointer to the network on screen is shared by
// all instances on a thread, so one ad blocks the others until it is closed or its network is
// destroyed.
thread_local StandInAdNetwork* showingNetwork = nullptr;

void SetPanel(bool visible) {
  // Without a UI or this panel the ad still runs its countdown and can be closed.
  if (UIAssistant* ui = UIAssistant::main; ui && ui->GetPanel(StandInAdNetwork::kPanel))
    ui->SetPanelVisible(StandInAdNetwork::kPanel, visible);
}

}  // namespace

StandInAdNetwork* StandInAdNetwork::Showing() {
  return showingNetwork;
}

StandInAdNetwork::~StandInAdNetwork() {
  if (showingNetwork == this) showingNetwork = nullptr;
}

void StandInAdNetwork::Configure(Config& c) {
  IAdIntegration::Configure(c);
  c.Value("fillRate", fillRate);
  c.Value("loadDelay", loadDelay);
  c.Value("regularSeconds", regularSeconds);
  c.Value("rewardedSeconds", rewardedSeconds);
  c.Value("seed", seed);
  if (!(fillRate >= 0 && fillRate <= 1)) {
    c.Fail("\"fillRate\" must lie in 0..1");
    fillRate = std::clamp(fillRate, 0.0f, 1.0f);
  }
  // The pairs hold pointers so that clamping changes the fields themselves: a loadDelay of 700 is
  // reported and becomes 600.
  for (auto [name, value] :
       {std::pair{"loadDelay", &loadDelay}, std::pair{"regularSeconds", &regularSeconds},
        std::pair{"rewardedSeconds", &rewardedSeconds}}) {
    if (!(*value >= 0 && *value <= 600)) {
      c.Fail(std::string("\"") + name + "\" must lie in 0..600 seconds");
      *value = std::clamp(*value, 0.0f, 600.0f);
    }
  }
}

void StandInAdNetwork::Initialize() {
  // A second Initialize continues the sequence of draws instead of repeating it, but drops loaded
  // ads below.
  if (!seeded_) {
    seeded_ = true;
    if (seed != 0) {
      random_.seed(static_cast<uint32_t>(seed));
    } else {
      std::random_device device;
      random_.seed(device());
    }
  }
  slots_.clear();
  for (AdType t : {AdType::Regular, AdType::Rewarded})
    if (Serves(t)) slots_[t] = Slot{};
}

void StandInAdNetwork::OnUpdate() {
  double now = GameTime::unscaledTime();
  for (auto& [type, slot] : slots_) {
    // The kind on screen starts no new load until its ad is closed; the other kind keeps loading.
    if (showing_ && type == showingType_) continue;
    if (slot.state == SlotState::Empty) {
      slot.state = SlotState::Loading;
      slot.readyAt = now + loadDelay;
      // The outcome is drawn when the load starts but takes effect only at readyAt. A fillRate of
      // 0 never fills, because no draw is below 0.
      slot.filled = std::uniform_real_distribution<float>(0, 1)(random_) < fillRate;
    }
    // The small tolerance keeps rounding from putting a load off by a frame. With a loadDelay of 0
    // the slot can fill within this same call.
    if (slot.state == SlotState::Loading && now + 1e-9 >= slot.readyAt)
      // A failed load empties the slot; the next frame asks again.
      slot.state = slot.filled ? SlotState::Loaded : SlotState::Empty;
  }
}

bool StandInAdNetwork::IsReady(AdType type) {
  if (showingNetwork) return false;  // one full-screen ad at a time
  auto it = slots_.find(type);
  return it != slots_.end() && it->second.state == SlotState::Loaded;
}

void StandInAdNetwork::Show(AdType type, std::function<void()> onComplete) {
  // A refused request drops onComplete without calling it.
  if (!IsReady(type)) return;
  slots_[type] = Slot{};
  showing_ = true;
  showingType_ = type;
  shownAt_ = GameTime::unscaledTime();
  onComplete_ = std::move(onComplete);
  showingNetwork = this;
  SetPanel(true);
}

float StandInAdNetwork::SecondsLeft() const {
  if (!showing_) return 0;
  double length = showingType_ == AdType::Rewarded ? rewardedSeconds : regularSeconds;
  // A 10-second video shown at time 100 has 6 seconds left at 104 and 0 at 112.
  return static_cast<float>(std::max(0.0, shownAt_ + length - GameTime::unscaledTime()));
}

bool StandInAdNetwork::Close() {
  if (!CanClose()) return false;
  // The state is reset and the callback moved out before it runs, so a callback that shows another
  // ad finds the screen free and its new callback is not wiped.
  showing_ = false;
  if (showingNetwork == this) showingNetwork = nullptr;
  SetPanel(false);
  // The slot of this kind is empty now: the next frame loads a fresh ad.
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (done) done();
  return true;
}

std::string StandInAdNetwork::GetZoneID(AdType type) {
  return std::string("stand-in-") + AdTypeName(type);
}

}  // namespace chipfall

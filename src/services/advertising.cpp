// The advertising manager's rules: ad-free levels, the delay between ads, rewards a frame later.
#include "services/advertising.h"

#include <algorithm>

#include "framework/config.h"
#include "platform/class_reset.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/scheduler.h"
#include "presentation/c_panel.h"
#include "presentation/scene_config.h"
#include "presentation/ui_assistant.h"

namespace chipfall {

// Picks a random ready network for each ad request, checks again just before showing, and pays
// rewards from a per-frame routine. ShowAds starts ShowingSequence, whose completion callback only
// queues the reward in `due_`; UpdateSequence runs it in a later frame. Networks read by Configure
// are initialised in Start, while AddIntegration initialises late ones itself.
Advertising::Advertising() {
  name = "Advertising";
  std::random_device device;
  random_.seed(device());
}

Advertising::~Advertising() {
  // The page handler and the routines hold `this`, so both must go before the object does.
  UIAssistant::onShowPage.RemoveOwner(this);
  Scheduler::StopOwnedBy(this);
}

void Advertising::Configure(Config& c) {
  c.Value("adDelay", adDelay);
  c.Value("adFreeLevels", adFreeLevels);
  if (adDelay < 0 || adDelay > 24 * 60) {
    c.Fail("\"adDelay\" must lie in 0..1440 minutes");
    adDelay = std::clamp(adDelay, 0, 24 * 60);
  }
  if (adFreeLevels < 0) {
    c.Fail("\"adFreeLevels\" must not be negative");
    adFreeLevels = 0;
  }
  // Networks gather here and replace the old list only after the whole configuration is read; an
  // unknown class is reported and skipped, and the rest still load.
  std::vector<std::unique_ptr<IAdIntegration>> read;
  c.ForEachChild("network", [&](Config& n) {
    std::string cls;
    n.Value("class", cls);
    auto network = AdIntegrations::Make(cls);
    if (!network) {
      std::string known;
      for (auto& k : AdIntegrations::Names()) known += (known.empty() ? "" : ", ") + k;
      n.Fail("\"" + cls + "\" is not an ad network (known: " + known + ")");
      return;
    }
    network->Configure(n);
    read.push_back(std::move(network));
  });
  integrations = std::move(read);
  // Minutes become seconds: an `adDelay` of 3 gives 180.
  timeAccess = DelayedAccess(static_cast<float>(adDelay) * 60.0f, false);
}

std::vector<std::string> Advertising::LoadScene(std::string_view resource) {
  return ConfigureFromSceneResource(resource, "Advertising", [this](Config& c) { Configure(c); });
}

void Advertising::Start() {
  if (started_) return;
  started_ = true;
  for (auto& n : integrations) n->Initialize();
  UIAssistant::onShowPage.RemoveOwner(this);
  UIAssistant::onShowPage.Add([this](const UIAssistant::Page& page) { OnShowPage(page.tags); },
                              this);
  if (!integrations.empty()) updating_ = Scheduler::Start(UpdateSequence(), this);
}

void Advertising::AddIntegration(std::unique_ptr<IAdIntegration> network) {
  if (!network) return;
  IAdIntegration* n = network.get();
  integrations.push_back(std::move(network));
  if (!started_) return;
  n->Initialize();
  // A second running UpdateSequence would call each network's OnUpdate twice a frame.
  if (!Scheduler::IsRunning(updating_)) updating_ = Scheduler::Start(UpdateSequence(), this);
}

Routine Advertising::UpdateSequence() {
  while (true) {
    // Rewards of videos closed in an earlier frame; a reward may ask for another ad.
    if (!due_.empty()) {
      int64_t frame = GameTime::frameCount();
      std::vector<std::function<void()>> now;
      for (auto it = due_.begin(); it != due_.end();) {
        // A reward queued in frame 100 stays while the frame is 100 and is paid from 101 on.
        if (it->first < frame) {
          now.push_back(std::move(it->second));
          it = due_.erase(it);
        } else {
          ++it;
        }
      }
      // Runs from a separate list because a reward may lead to a new entry in `due_`, which would
      // invalidate the iterator above.
      for (auto& r : now) r();
    }
    for (auto& n : integrations) n->OnUpdate();
    co_yield Wait::Frame;
  }
}

int Advertising::CountOfReadyAds(AdType type) const {
  int count = 0;
  for (auto& n : integrations)
    if (n->active && n->Serves(type) && n->IsReady(type)) ++count;
  return count;
}

void Advertising::ShowAds(std::function<void()> reward, bool force) {
  // The presence of a reward alone decides the kind of ad.
  AdType type = reward ? AdType::Rewarded : AdType::Regular;
  std::vector<IAdIntegration*> ready;
  for (auto& n : integrations)
    if (n->active && n->Serves(type) && n->IsReady(type)) ready.push_back(n.get());
  if (ready.empty()) return;
  // The distribution includes its upper bound, hence `size() - 1`, which would wrap around on an
  // empty list.
  IAdIntegration* chosen =
      ready[std::uniform_int_distribution<size_t>(0, ready.size() - 1)(random_)];
  Scheduler::Start(ShowingSequence(type, chosen, force, std::move(reward)), this);
}

bool Advertising::RegularAllowed() {
  // With `adFreeLevels` at 5, the score for 5 must be above 0; without a callback it counts as
  // unfinished.
  bool finished = bestScoreOf && bestScoreOf(adFreeLevels) > 0;
  if (adFreeLevels <= 0) finished = true;
  return finished && timeAccess.GetAccess();
}

Routine Advertising::ShowingSequence(AdType type, IAdIntegration* network, bool force,
                                     std::function<void()> reward) {
  if (CPanel::uiAnimation() > 0) co_yield Wait::Frame;
  // The network may have gone (a new configuration) or lost its ad meanwhile.
  bool present = std::any_of(integrations.begin(), integrations.end(),
                             [&](auto& n) { return n.get() == network; });
  // `present` is tested first because a removed network's pointer may only be compared, not
  // called.
  if (!present || !network->IsReady(type)) co_return;
  // Rewarded and forced ads skip both the ad-free levels and the delay.
  if (type == AdType::Regular && !force && !RegularAllowed()) co_return;
  // Every ad that gets this far restarts the delay, so a rewarded one also postpones the next
  // regular one.
  timeAccess.ResetTimer();
  // The flag is shared so that copies of the callback see the same value.
  auto given = std::make_shared<bool>(false);
  network->Show(type, [this, given, reward = std::move(reward)] {
    // At most one reward per video, however often the network reports completion.
    if (*given) return;
    *given = true;
    if (reward) due_.emplace_back(GameTime::frameCount(), reward);
  });
}

void Advertising::OnShowPage(const std::vector<std::string>& tags) {
  auto has = [&](const char* t) { return std::find(tags.begin(), tags.end(), t) != tags.end(); };
  if (has("ADS")) ShowAds(nullptr, false);
  // Set anew on each page, so a page without the tag turns it off.
  bannerShown = has("BANNER");
}

namespace {
const ClassReset::Registrar kReset{"Advertising.bestScoreOf", ResetWhen::NewWorld,
                                   reset_order::kCallbacks,
                                   [] { Advertising::bestScoreOf = nullptr; }};
}  // namespace

}  // namespace chipfall

// Drawing and granting the surprise reward.
#include "meta/pig_in_a_poke_rewarder.h"

#include "framework/config.h"
#include "platform/log.h"
#include "platform/scheduler.h"
#include "presentation/audio_assistant.h"
#include "presentation/item_counter.h"
#include "presentation/localization_assistant.h"
#include "presentation/scene_config.h"
#include "presentation/ui_assistant.h"
#include "profile/current_user.h"
#include "profile/user_utils.h"

namespace chipfall {

// Turns the scene's reward rows into a weighted table, and on each press draws one row, adds it to
// the player's items, saves the profile and fills the text and icon that the page shows. LoadScene
// has to put rows in the table before GetReward can give anything. The sound runs as a routine
// owned by this object, so the destructor stops it.
PigInAPokeRewarder::PigInAPokeRewarder() {
  name = "PigInAPokeRewarder";
}

PigInAPokeRewarder::~PigInAPokeRewarder() {
  Scheduler::StopOwnedBy(this);
}

void PigInAPokeRewarder::Configure(Config& c) {
  std::vector<Reward> read;
  bool bad = false;
  c.ForEachChild("reward", [&](Config& row) {
    Reward r;
    if (!ReadRewardRow(row, r.item, r.count, r.weight, r.icon)) {
      bad = true;
      return;
    }
    if (!RewardRowPasses(row, r.weight, r.count, kMaxCount)) {
      bad = true;
      return;
    }
    read.push_back(r);
  });
  // One bad row discards the whole table, since dropping only that row would silently raise the
  // odds of the others. The old table is replaced in either case.
  rewards = bad ? std::vector<Reward>{} : std::move(read);
}

std::vector<std::string> PigInAPokeRewarder::LoadScene(std::string_view resource) {
  auto errors = ConfigureFromSceneResource(resource, "PigInAPokeRewarder",
                                           [this](Config& c) { Configure(c); });
  if (!errors.empty() && rewards.empty())
    Log::Error("The surprise has no usable reward table; no surprise is offered");
  return errors;
}

std::optional<PigInAPokeRewarder::Reward> PigInAPokeRewarder::GetReward() {
  if (!CurrentUser::main) return std::nullopt;
  std::vector<float> weights;
  for (const Reward& r : rewards) weights.push_back(r.weight);
  auto i = DrawByWeight(weights, random);
  // No index means no row has a usable weight, as with an empty table. Returning here leaves the
  // profile and the last surprise as they were.
  if (!i) return std::nullopt;
  const Reward& r = rewards[*i];
  CurrentUser& user = *CurrentUser::main;
  user[r.item] += r.count;
  // Stored at once, not left to a later page change.
  UserUtils::WriteProfileOnDevice(user);
  ItemCounter::RefreshAll();
  last = r;
  // A reward of five gives the item's localised name followed by " (x5)".
  description = LocalizationAssistant::Text("id/" + std::string(ItemIDName(r.item))) + " (x" +
                std::to_string(r.count) + ")";
  icon = r.icon;
  Scheduler::Start(SoundSequence(), this);
  if (UIAssistant::main) UIAssistant::main->ShowPage("PigInAPoke");
  return r;
}

Routine PigInAPokeRewarder::SoundSequence() {
  co_yield Wait::Frame;
  AudioAssistant::Shot("RewardedAd");
}

std::vector<std::string> PigInAPokeRewarder::RequriedLocalizationKeys() {
  std::vector<std::string> keys;
  for (ItemID id : allItemIDs) keys.push_back("id/" + std::string(ItemIDName(id)));
  return keys;
}

}  // namespace chipfall

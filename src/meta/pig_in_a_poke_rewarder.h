// The surprise reward: one item reward drawn by weight, granted, stored and announced on the
// "PigInAPoke" page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/item_id.h"
#include "framework/singleton.h"
#include "meta/weighted_draw.h"
#include "platform/routine.h"

namespace chipfall {

class Config;

/// The surprise table from the scene configuration (<PigInAPokeRewarder><reward .../>).
class PigInAPokeRewarder : public SingletonAssistant<PigInAPokeRewarder> {
 public:
  static constexpr int kMaxCount = 100000;

  struct Reward {
    ItemID item = ItemID::coin;
    int count = 1;
    float weight = 1;
    std::string icon;
  };

  std::vector<Reward> rewards;
  UnitRandom random;

  /// What the page shows about the last surprise: "{name} (x{count})" and the icon.
  std::string description;
  std::string icon;
  std::optional<Reward> last;

  PigInAPokeRewarder();
  ~PigInAPokeRewarder() override;

  /// Reads the reward rows; on any problem the table stays empty (no surprise is offered).
  void Configure(Config& config);
  std::vector<std::string> LoadScene(std::string_view resource = "meta");

  bool offered() const { return !rewards.empty(); }

  /// The surprise button: draws, grants and writes the profile at once, fills the page's text,
  /// plays "RewardedAd" a frame later and shows "PigInAPoke". With an empty table nothing
  /// happens. Returns the reward.
  std::optional<Reward> GetReward();

  /// The text keys the surprise needs: "id/{name}" for every item kind.
  static std::vector<std::string> RequriedLocalizationKeys();

 private:
  Routine SoundSequence();
};

}  // namespace chipfall

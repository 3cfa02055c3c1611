// The advertising manager: when a regular ad may show, rewarded videos and their rewards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/delayed_access.h"
#include "framework/singleton.h"
#include "platform/routine.h"
#include "platform/scheduler.h"
#include "services/ad_integration.h"

namespace chipfall {

class Config;

/// Decides when ads show and delivers the rewards of rewarded videos. The networks come from
/// the scene configuration (<Advertising><network class="..."/></Advertising>).
///
/// A regular ad follows a page tagged "ADS" once the player has finished level `adFreeLevels`
/// and `adDelay` minutes have passed since the last ad of either kind. Each rewarded video
/// carries its own reward, delivered once, one frame after the video has been closed; a
/// regular request never touches it.
class Advertising : public SingletonAssistant<Advertising> {
 public:
  /// Minutes between ads.
  int adDelay = 3;
  /// Levels played without regular ads.
  int adFreeLevels = 5;

  /// The networks, in configuration order.
  std::vector<std::unique_ptr<IAdIntegration>> integrations;
  /// Gate of `adDelay` minutes (wall clock) between ads.
  DelayedAccess timeAccess{180, false};
  /// Whether the top banner is shown (a page tagged "BANNER").
  bool bannerShown = false;

  /// The player's best score of a level (set by the wiring); none: no level counts as finished.
  static inline thread_local std::function<int(int level)> bestScoreOf;

  Advertising();
  ~Advertising() override;

  /// Reads adDelay, adFreeLevels and one <network class="..."> per network (its own settings
  /// beside the class name). Unknown classes and bad values are reported.
  void Configure(Config& config);
  /// Reads the <Advertising> element of a scene resource; returns the problems.
  std::vector<std::string> LoadScene(std::string_view resource = "services");
  /// Initialises the networks, listens to page changes and updates the networks every frame
  /// (with no network there is nothing to update: a headless game runs no extra sequence).
  void Start();
  /// Adds a network after Start: it is initialised and updated from now on.
  void AddIntegration(std::unique_ptr<IAdIntegration> network);

  /// A rewarded video when `reward` is set, else a regular ad. A network that is active, serves
  /// the kind and is ready is chosen at random; with none ready nothing happens and the reward
  /// is never given. `force` skips the level and time conditions of a regular ad.
  void ShowAds(std::function<void()> reward, bool force = false);
  /// Networks that are active, serve the kind and are ready.
  int CountOfReadyAds(AdType type) const;
  /// Rewards of closed videos waiting for the next frame.
  size_t pendingRewards() const { return due_.size(); }

  /// What a page change does: "ADS" asks for a regular ad, "BANNER" shows the banner, any other
  /// page hides it.
  void OnShowPage(const std::vector<std::string>& tags);

 private:
  Routine ShowingSequence(AdType type, IAdIntegration* network, bool force,
                          std::function<void()> reward);
  Routine UpdateSequence();
  bool RegularAllowed();

  /// Rewards of closed videos with the frame in which each closed.
  std::vector<std::pair<int64_t, std::function<void()>>> due_;
  std::mt19937 random_;
  bool started_ = false;
  TaskId updating_ = 0;
};

}  // namespace chipfall

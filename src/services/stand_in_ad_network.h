// An ad network of our own for machines without a real one: full-screen "ads" with a countdown.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "services/ad_integration.h"

namespace chipfall {

/// Stands in for an ad network: each kind loads one ad at a time, which after `loadDelay`
/// seconds (unscaled time) is filled with probability `fillRate`, else fails and is asked for
/// again on the next frame, so "no ad ready" happens as it does on a phone. A shown ad makes the
/// "Advert" panel visible; its countdown runs on unscaled time, and the close button (Close)
/// works once the countdown is over. Closing reports completion.
class StandInAdNetwork : public IAdIntegration {
 public:
  /// The panel the front end draws while an ad is shown.
  static constexpr const char* kPanel = "Advert";

  /// Probability (0..1) that a load is filled.
  float fillRate = 0.8f;
  /// Seconds a load takes before it is filled or fails.
  float loadDelay = 2;
  /// Countdown of a regular ad and of a rewarded video, seconds.
  float regularSeconds = 5;
  float rewardedSeconds = 10;
  /// Seeds the fill draws; 0 takes a seed from the operating system.
  int seed = 0;

  /// The stand-in ad being shown on this thread, or null (the front end draws it).
  static StandInAdNetwork* Showing();

  void Configure(Config& config) override;
  /// Seeds the fill draws (the first time only) and starts loading every kind it serves.
  void Initialize() override;
  void OnUpdate() override;
  bool IsReady(AdType type) override;
  void Show(AdType type, std::function<void()> onComplete) override;
  std::string GetZoneID(AdType type) override;
  std::string GetName() override { return "StandIn"; }

  /// The kind of the ad on screen (when Showing() is this network).
  AdType showingType() const { return showingType_; }
  /// Seconds of countdown left, 0 once the ad may be closed.
  float SecondsLeft() const;
  bool CanClose() const { return showing_ && SecondsLeft() <= 0; }
  /// The close button: ends the ad once its countdown is over; false (nothing happens) before.
  bool Close();

  ~StandInAdNetwork() override;

 private:
  enum class SlotState { Empty, Loading, Loaded };
  struct Slot {
    SlotState state = SlotState::Empty;
    double readyAt = 0;
    bool filled = false;
  };
  std::map<AdType, Slot> slots_;
  std::mt19937 random_;
  bool seeded_ = false;
  bool showing_ = false;
  AdType showingType_ = AdType::Regular;
  double shownAt_ = 0;
  std::function<void()> onComplete_;
};

}  // namespace chipfall

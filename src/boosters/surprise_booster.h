// The surprise: runs a random other single-use booster that the level offers.
#pragma once

#include <vector>

#include "board/booster.h"
#include "framework/content.h"

namespace chipfall {

class SurpriseBooster : public ISingleUseBooster {
  CHIPFALL_LIVE_CLASS(SurpriseBooster)
 public:
  /// The single-use boosters it may turn into.
  std::vector<TemplateRef> boostersInside;
  /// The booster it picked, live, or none.
  Ref<IBooster> logic;

  void Configure(Config& config) override;
  /// Picks one of the inner boosters the level offers; none when the level offers none.
  void Initialize() override;
  void OnKill() override;
  Routine Logic() override;
  std::string FirstMessage() override;
  void CheckTemplate(std::vector<std::string>& problems) const override;

  /// The inner boosters the current level offers.
  std::vector<const Template*> ValidInside() const;
};

}  // namespace chipfall

// The spin wheel's reward table: the weighted draw and the grant, stored in one profile write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/item_id.h"
#include "framework/singleton.h"
#include "meta/weighted_draw.h"

namespace chipfall {

class Config;

/// The rewards of the wheel, from the scene configuration (<SpinWheelAssistant><reward .../>).
/// A table that is empty, longer than the wheel or holds a bad row is a logged error: the wheel
/// is then not offered, and no spin is ever taken for a reward that cannot be drawn.
class SpinWheelAssistant : public SingletonAssistant<SpinWheelAssistant> {
 public:
  /// Positions on the wheel.
  static constexpr int itemCount = 12;
  /// Most items one reward gives.
  static constexpr int kMaxCount = 100000;

  struct Reward {
    enum class Type { Regular = 0, Rare = 1, Unique = 2 };
    /// Position on the wheel (list order).
    int index = 0;
    ItemID item = ItemID::coin;
    Type type = Type::Regular;
    int count = 1;
    float weight = 1;
    /// The icon's name for the front end.
    std::string icon;
  };

  std::vector<Reward> rewards;
  /// Sector colours as 0xRRGGBB: regular rewards alternate odd and even, rare and unique ones
  /// have their own ("#RRGGBB" in the configuration).
  uint32_t colorOdd = 0x4096F0;
  uint32_t colorEven = 0xEC6096;
  uint32_t colorRare = 0x9650DC;
  uint32_t colorUnique = 0xFFC828;
  /// The colour of a reward's sector.
  uint32_t SectorColor(const Reward& reward) const;
  /// Draws in [0, 1]; the platform generator when empty (tests seed their own).
  UnitRandom random;

  SpinWheelAssistant();

  /// Reads the reward rows; on any problem the table stays empty (the wheel is not offered).
  void Configure(Config& config);
  std::vector<std::string> LoadScene(std::string_view resource = "meta");

  /// The table is usable: the wheel may be shown.
  bool offered() const { return !rewards.empty(); }

  /// Draws a reward and grants it, then writes the profile. None (nothing changed) without a
  /// player or a table.
  std::optional<Reward> EmitReward();
  /// A spin: draws a reward, takes one spin and grants the reward, and writes the profile once,
  /// so a kill at any moment leaves either the old state or the whole new one. None (nothing
  /// changed) without a spin, a player or a table.
  std::optional<Reward> SpendSpinForReward();

  /// Localisation key of an item's name ("id/coin").
  static std::string ItemKey(ItemID item);

 private:
  std::optional<Reward> Draw() const;
};

}  // namespace chipfall

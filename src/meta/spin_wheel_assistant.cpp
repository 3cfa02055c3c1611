// The wheel's table checks, the draw, and the spin that pays and grants in one write.
#include "meta/spin_wheel_assistant.h"

#include "framework/config.h"
#include "platform/log.h"
#include "presentation/item_counter.h"
#include "presentation/scene_config.h"
#include "profile/current_user.h"
#include "profile/user_utils.h"

namespace chipfall {

// Holds the wheel's rewards and sector colours, read from the scene configuration, and pays out
// rewards drawn by weight. Configure builds a new table aside and installs it only if every row
// and the table's size pass; otherwise the table is emptied and offered() turns false. Both paying
// methods draw first and touch the profile only once a reward is known. A reward's index ties the
// table to the picture, as it sets both the sector's colour and the angle at which the wheel
// lands.
SpinWheelAssistant::SpinWheelAssistant() {
  name = "SpinWheelAssistant";
}

namespace {

/// "#RRGGBB" as 0xRRGGBB.
std::optional<uint32_t> ParseHexColor(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint32_t value = 0;
  for (size_t i = 1; i < 7; ++i) {
    char ch = text[i];
    int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : -1;
    if (digit < 0) return std::nullopt;
    // Each digit moves the earlier ones up by four bits: for "#0000FF" the last two steps give 15
    // and then 15 * 16 + 15 = 255.
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

}  // namespace

uint32_t SpinWheelAssistant::SectorColor(const Reward& r) const {
  if (r.type == Reward::Type::Unique) return colorUnique;
  if (r.type == Reward::Type::Rare) return colorRare;
  // Position 0 takes colorEven and position 1 colorOdd. On a full wheel position 11 is odd, so
  // regular rewards also alternate where the last sector meets the first.
  return r.index % 2 ? colorOdd : colorEven;
}

void SpinWheelAssistant::Configure(Config& c) {
  for (auto [name, field] :
       {std::pair{"colorOdd", &colorOdd}, std::pair{"colorEven", &colorEven},
        std::pair{"colorRare", &colorRare}, std::pair{"colorUnique", &colorUnique}}) {
    if (!c.Has(name)) continue;
    std::string text;
    c.Value(name, text);
    // A malformed colour is reported but keeps its previous value, and it does not empty the
    // reward table.
    if (auto value = ParseHexColor(text))
      *field = *value;
    else
      c.Fail(std::string("setting \"") + name + "\": \"" + text + "\" is not a colour #RRGGBB");
  }
  std::vector<Reward> read;
  bool bad = false;
  c.ForEachChild("reward", [&](Config& row) {
    Reward r;
    std::string type = "Regular";
    row.Value("type", type);
    if (!ReadRewardRow(row, r.item, r.count, r.weight, r.icon)) {
      bad = true;
      return;
    }
    if (type == "Regular") {
      r.type = Reward::Type::Regular;
    } else if (type == "Rare") {
      r.type = Reward::Type::Rare;
    } else if (type == "Unique") {
      r.type = Reward::Type::Unique;
    } else {
      row.Fail("setting \"type\": \"" + type + "\" is not one of Regular, Rare, Unique");
      bad = true;
      return;
    }
    if (!RewardRowPasses(row, r.weight, r.count, kMaxCount)) {
      bad = true;
      return;
    }
    // Equals the row's place in the finished table. There are no gaps to allow for, because a
    // rejected row discards the whole table.
    r.index = static_cast<int>(read.size());
    read.push_back(r);
  });
  // A thirteenth reward would have index 12, and 12 * 30 degrees is a full turn, so it would land
  // on the sector of index 0. Fewer rows than positions are accepted.
  if (read.size() > static_cast<size_t>(itemCount)) {
    c.Fail("the wheel has " + std::to_string(itemCount) + " positions, not " +
           std::to_string(read.size()));
    bad = true;
  }
  // An empty table gets its own message only when no row has failed, so a rejected row is not
  // reported a second time as a missing one.
  if (read.empty() && !bad) {
    c.Fail("the wheel needs at least one reward");
    bad = true;
  }
  rewards = bad ? std::vector<Reward>{} : std::move(read);
}

std::vector<std::string> SpinWheelAssistant::LoadScene(std::string_view resource) {
  auto errors = ConfigureFromSceneResource(resource, "SpinWheelAssistant",
                                           [this](Config& c) { Configure(c); });
  if (rewards.empty())
    Log::Error("The spin wheel has no usable reward table; the wheel is not offered");
  return errors;
}

std::optional<SpinWheelAssistant::Reward> SpinWheelAssistant::Draw() const {
  std::vector<float> weights;
  for (const Reward& r : rewards) weights.push_back(r.weight);
  auto i = DrawByWeight(weights, random);
  if (!i) return std::nullopt;
  return rewards[*i];
}

// Grants like a spin but takes none, so the player's spin count does not matter here.
std::optional<SpinWheelAssistant::Reward> SpinWheelAssistant::EmitReward() {
  if (!CurrentUser::main) return std::nullopt;
  auto reward = Draw();
  if (!reward) return std::nullopt;
  CurrentUser& user = *CurrentUser::main;
  user[reward->item] += reward->count;
  UserUtils::WriteProfileOnDevice(user);
  return reward;
}

std::optional<SpinWheelAssistant::Reward> SpinWheelAssistant::SpendSpinForReward() {
  if (!CurrentUser::main) return std::nullopt;
  CurrentUser& user = *CurrentUser::main;
  if (user[ItemID::spin] < 1) return std::nullopt;
  auto reward = Draw();
  if (!reward) return std::nullopt;
  // Paid and granted in memory, then stored in one write.
  user[ItemID::spin] -= 1;
  // The reward may itself be spins: starting from 3, a reward of 2 spins leaves 3 - 1 + 2 = 4.
  user[reward->item] += reward->count;
  UserUtils::WriteProfileOnDevice(user);
  ItemCounter::RefreshAll();
  return reward;
}

std::string SpinWheelAssistant::ItemKey(ItemID item) {
  return "id/" + std::string(ItemIDName(item));
}

}  // namespace chipfall

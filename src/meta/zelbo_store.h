// The coin shop: its catalogue of groups and item packs, availability, and purchases for coins
// or for a rewarded video, each stored in one profile write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event.h"
#include "framework/item_id.h"
#include "framework/singleton.h"
#include "meta/comparer.h"

namespace chipfall {

class Config;

/// The shop. The catalogue comes from the scene configuration (<ZelboStore>: <group> rows, then
/// <item> rows naming their group, each with <pack> rows and an optional <avaliableWhen>).
class ZelboStore : public SingletonAssistant<ZelboStore> {
 public:
  /// Highest price and pack size the catalogue accepts.
  static constexpr int kMaxCost = 1000000;
  static constexpr int kMaxPack = 100000;

  struct Stuff {
    std::string id;
    bool localized = false;
    std::string Name;
    std::string Descrition;
    /// Identity of this row; two rows are equal when their ids are.
    int32_t instanceID = 0;

    /// The shown title and description: localised by "item/{id}/name" and
    /// "item/{id}/description" when `localized`, else the plain texts.
    std::string Title() const;
    std::string Description() const;
    bool operator==(const Stuff& other) const { return instanceID == other.instanceID; }
  };

  struct Group : Stuff {};

  struct ItemPack {
    ItemID itemID = ItemID::coin;
    int itemCount = 1;

    /// Buying for coins: nothing happens when `cost` is negative or more than the player's
    /// coins; otherwise the coins are taken and the packs granted together. True when bought.
    static bool Purchase(const std::vector<ItemPack>& packs, const std::function<void()>& action,
                         int cost);
    /// Granting without payment: every pack is added, `action` runs, then the profile is written
    /// once, the counters refresh and "Buy" plays once.
    static void Purchase(const std::vector<ItemPack>& packs, const std::function<void()>& action);
  };

  struct Item : Stuff {
    enum class PurchaseType { RewardedVideo = 1, SoftCurrency = 2 };
    std::string icon;
    /// The id of the group it is listed under.
    std::string group;
    PurchaseType purchaseType = PurchaseType::SoftCurrency;
    /// Coins, for SoftCurrency.
    int cost = 0;
    std::vector<ItemPack> pack;
    ItemID type = ItemID::coin;
    bool alwaysAvaliable = true;
    Comparer avaliableWhen;
  };

  std::vector<Group> groups;
  std::vector<Item> items;
  /// The inline sprite of the price text.
  std::string coinIcon = "coin";

  /// Raised after every purchase, and with the item bought.
  static inline thread_local Event<const Item&> onPurchase;

  ZelboStore();

  /// Reads the catalogue; rows with unknown items or groups, prices or counts out of range are
  /// reported and left out.
  void Configure(Config& config);
  std::vector<std::string> LoadScene(std::string_view resource = "meta");

  /// One group with its items, as the shop page lists them.
  struct Section {
    const Group* group;
    std::vector<const Item*> items;
  };
  /// Each group that has items, followed by them, in catalogue order.
  std::vector<Section> FillTheStore() const;

  /// The entry may be bought now: available, and for coins affordable; for a video, a video
  /// is ready.
  bool IsEnabled(const Item& item) const;
  static bool IsAvailable(const Item& item);
  /// "300" for coins (the page adds the coin symbol), the "store/watch" text for a video.
  static std::string PriceText(const Item& item);

  /// The buy button. For coins: paid and granted in one write, then "Purchase" is recorded with
  /// "PurchaseID:" and "Price:". For a video: "Rewarded Ad Request", then a video whose reward
  /// records "Rewarded Ad Reward" and grants. False when nothing was bought or requested.
  bool Purchase(const Item& item);

  const Item* FindItem(std::string_view id) const;
};

}  // namespace chipfall

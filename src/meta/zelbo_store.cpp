// The shop's catalogue checks, availability and purchases.
#include "meta/zelbo_store.h"

#include <random>

#include "framework/analytics.h"
#include "framework/config.h"
#include "framework/item_kind_setting.h"
#include "presentation/audio_assistant.h"
#include "presentation/item_counter.h"
#include "presentation/localization_assistant.h"
#include "presentation/scene_config.h"
#include "profile/current_user.h"
#include "profile/user_utils.h"
#include "services/advertising.h"

namespace chipfall {
namespace {

// Reads the shop's groups and items, lists them by section, decides what can be bought and carries
// out purchases. Configure checks every item against the groups read just before it and keeps only
// the rows that pass. A purchase then takes one of two paths: coins are deducted and the packs
// granted at once, or an ad is requested and the packs are granted from its callback. Both paths
// end in the same ItemPack::Purchase, which grants, notifies, saves, refreshes the counters and
// plays the sound.
int32_t NewInstanceID() {
  // Its own source: the shop never moves the game's seeded generators.
  static thread_local std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(INT32_MIN, INT32_MAX - 1)(random);
}

void ReadStuff(Config& c, ZelboStore::Stuff& s) {
  c.Value("id", s.id);
  c.Value("localized", s.localized);
  c.Value("name", s.Name);
  c.Value("description", s.Descrition);
  // Drawn anew at each read, so the same row has a different instanceID after a reload and the
  // number cannot serve as a lasting key; id can.
  s.instanceID = NewInstanceID();
  // Nothing is returned to the caller, so Configure tests for an empty id itself, for groups and
  // items alike.
  if (s.id.empty()) c.Fail("a shop row needs an \"id\"");
}

}  // namespace

std::string ZelboStore::Stuff::Title() const {
  return localized ? LocalizationAssistant::Text("item/" + id + "/name") : Name;
}

std::string ZelboStore::Stuff::Description() const {
  if (!localized) return Descrition;
  std::string key = "item/" + id + "/description";
  std::string text = LocalizationAssistant::Text(key);
  // Getting the key back is taken to mean that there is no text for it, so the description stays
  // blank and the raw key is not shown.
  return text == key ? std::string() : text;
}

ZelboStore::ZelboStore() {
  name = "ZelboStore";
}

void ZelboStore::Configure(Config& c) {
  c.Value("coinIcon", coinIcon);
  std::vector<Group> readGroups;
  // Groups come before items because each item must name a group that is already accepted. Of two
  // groups with the same id the first stays.
  c.ForEachChild("group", [&](Config& g) {
    Group group;
    ReadStuff(g, group);
    for (const Group& other : readGroups)
      if (other.id == group.id) {
        g.Fail("group \"" + group.id + "\" is listed twice");
        return;
      }
    if (!group.id.empty()) readGroups.push_back(group);
  });
  std::vector<Item> readItems;
  c.ForEachChild("item", [&](Config& row) {
    Item item;
    ReadStuff(row, item);
    // Problems are gathered in this flag instead of ending the row, so one load can report several
    // faults of the same item. Unlike the wheel's table, a bad row drops only itself.
    bool ok = !item.id.empty();
    row.Value("icon", item.icon);
    row.Value("group", item.group);
    row.Enum("purchaseType", item.purchaseType,
             {{"RewardedVideo", Item::PurchaseType::RewardedVideo},
              {"SoftCurrency", Item::PurchaseType::SoftCurrency}});
    row.Value("cost", item.cost);
    std::string type;
    row.Value("type", type);
    row.Value("alwaysAvaliable", item.alwaysAvaliable);
    if (auto id = ItemKindOrFail(row, type))
      item.type = *id;
    else
      ok = false;
    bool knownGroup = false;
    for (const Group& g : readGroups) knownGroup |= g.id == item.group;
    if (!knownGroup) {
      row.Fail("\"" + item.group + "\" is not a group of the shop");
      ok = false;
    }
    // Only coin purchases have their cost checked; an item paid by video never uses it.
    if (item.purchaseType == Item::PurchaseType::SoftCurrency &&
        (item.cost < 0 || item.cost > kMaxCost)) {
      row.Fail("price " + std::to_string(item.cost) + " must lie in 0.." +
               std::to_string(kMaxCost));
      ok = false;
    }
    row.ForEachChild("pack", [&](Config& p) {
      ItemPack pack;
      std::string what;
      p.Value("item", what);
      p.Value("count", pack.itemCount);
      auto id = ItemKindOrFail(p, what);
      if (!id) {
        ok = false;
        // Leaves only this pack's callback. The remaining packs are still read and checked, but
        // the item is already rejected.
        return;
      }
      if (pack.itemCount < 1 || pack.itemCount > kMaxPack) {
        p.Fail("count " + std::to_string(pack.itemCount) + " must lie in 1.." +
               std::to_string(kMaxPack));
        ok = false;
        return;
      }
      pack.itemID = *id;
      item.pack.push_back(pack);
    });
    // Testing ok first avoids a misleading message about a missing pack when an earlier fault has
    // already rejected the item.
    if (ok && item.pack.empty()) {
      row.Fail("item \"" + item.id + "\" gives nothing: it needs a <pack>");
      ok = false;
    }
    bool hasCondition = false;
    row.ForEachChild("avaliableWhen", [&](Config& w) {
      hasCondition = true;
      // Using &= runs Configure even when ok is already false, so faults in the condition are
      // reported as well.
      ok &= item.avaliableWhen.Configure(w);
    });
    if (!item.alwaysAvaliable && !hasCondition) {
      row.Fail("item \"" + item.id + "\" is not always available but has no <avaliableWhen>");
      ok = false;
    }
    // Compares with accepted items only, so a row may reuse the id of an earlier one that was
    // rejected.
    for (const Item& other : readItems)
      if (other.id == item.id) {
        row.Fail("item \"" + item.id + "\" is listed twice");
        ok = false;
      }
    if (ok) readItems.push_back(std::move(item));
  });
  // Replacing the vectors invalidates pointers handed out earlier by FillTheStore and FindItem;
  // callers must fetch them again after a reload.
  groups = std::move(readGroups);
  items = std::move(readItems);
}

std::vector<std::string> ZelboStore::LoadScene(std::string_view resource) {
  return ConfigureFromSceneResource(resource, "ZelboStore", [this](Config& c) { Configure(c); });
}

// Sections follow the order of the groups and items the order of their rows; a group without items
// is left out. The result points into this store's vectors and does not own the entries.
std::vector<ZelboStore::Section> ZelboStore::FillTheStore() const {
  std::vector<Section> out;
  for (const Group& g : groups) {
    Section s{&g, {}};
    for (const Item& i : items)
      if (i.group == g.id) s.items.push_back(&i);
    if (!s.items.empty()) out.push_back(std::move(s));
  }
  return out;
}

bool ZelboStore::IsAvailable(const Item& item) {
  return item.alwaysAvaliable || item.avaliableWhen.GetResult();
}

// Narrower than IsAvailable: the item must also be payable now, with enough coins or a rewarded ad
// ready.
bool ZelboStore::IsEnabled(const Item& item) const {
  if (!IsAvailable(item)) return false;
  if (item.purchaseType == Item::PurchaseType::SoftCurrency)
    return CurrentUser::main && item.cost >= 0 && (*CurrentUser::main)[ItemID::coin] >= item.cost;
  return Advertising::main && Advertising::main->CountOfReadyAds(AdType::Rewarded) > 0;
}

std::string ZelboStore::PriceText(const Item& item) {
  if (item.purchaseType == Item::PurchaseType::SoftCurrency) return std::to_string(item.cost);
  return LocalizationAssistant::Text("store/watch");
}

bool ZelboStore::ItemPack::Purchase(const std::vector<ItemPack>& packs,
                                    const std::function<void()>& action, int cost) {
  // A negative cost is refused because subtracting it would add coins.
  if (!CurrentUser::main || cost < 0) return false;
  CurrentUser& user = *CurrentUser::main;
  if (user[ItemID::coin] < cost) return false;
  // The payment joins the grant's single write.
  user[ItemID::coin] -= cost;
  // With 100 coins, a cost of 80 and a pack of 10 coins, the player ends with 30, and only that
  // final state is saved.
  Purchase(packs, action);
  return true;
}

void ZelboStore::ItemPack::Purchase(const std::vector<ItemPack>& packs,
                                    const std::function<void()>& action) {
  if (!CurrentUser::main) return;
  CurrentUser& user = *CurrentUser::main;
  for (const ItemPack& p : packs) user[p.itemID] += p.itemCount;
  // Runs after the grant but before the write, so profile changes made by the callback are saved
  // together with the items.
  if (action) action();
  UserUtils::WriteProfileOnDevice(user);
  ItemCounter::RefreshAll();
  AudioAssistant::Shot("Buy");
}

bool ZelboStore::Purchase(const Item& item) {
  // Availability is evaluated again at the moment of purchase, since the condition may have
  // changed after the shop was drawn.
  if (!IsAvailable(item)) return false;
  if (item.purchaseType == Item::PurchaseType::SoftCurrency) {
    Item bought = item;
    if (!ItemPack::Purchase(
            item.pack, [&bought] { onPurchase.Raise(bought); }, item.cost))
      return false;
    // Recorded once the coins have been paid.
    Analytics::Event("Purchase", {"PurchaseID:" + item.id, "Price:" + std::to_string(item.cost)});
    return true;
  }
  if (!Advertising::main || Advertising::main->CountOfReadyAds(AdType::Rewarded) == 0) return false;
  Analytics::Event("Rewarded Ad Request");
  // The callback owns a copy of the item, so the grant does not depend on the caller's item still
  // existing when the ad finishes. Nothing is granted before the callback runs.
  Advertising::main->ShowAds([bought = item] {
    Analytics::Event("Rewarded Ad Reward", {"PurchaseID:" + bought.id});
    ItemPack::Purchase(bought.pack, [&bought] { onPurchase.Raise(bought); });
  });
  // Here true means that the ad was requested, not that the reward has arrived; on the coin path
  // it means paid and granted.
  return true;
}

// Gives null for an unknown id. Ids are unique among the items Configure keeps, so the first match
// is the only one.
const ZelboStore::Item* ZelboStore::FindItem(std::string_view id) const {
  for (const Item& i : items)
    if (i.id == id) return &i;
  return nullptr;
}

}  // namespace chipfall

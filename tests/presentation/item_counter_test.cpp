// Inventory counters follow the refresh notice.
#include "presentation/item_counter.h"

#include <gtest/gtest.h>

#include <map>

#include "presentation_fixture.h"

namespace chipfall {
namespace {

// Checks that ItemCounter texts change on the shared refresh notice and not when the inventory
// does. Counters take their number from the static countProvider, and RefreshAll makes the living
// ones ask it again. The base fixture clears both statics around each test.
class ItemCounterTest : public test::PresentationTest {};

TEST_F(ItemCounterTest, ShowsZeroWithoutAPlayerAndTheCountAfterARefresh) {
  ItemCounter coins(ItemID::coin);
  ItemCounter lives(ItemID::life);
  EXPECT_EQ(coins.text(), "0");
  std::map<ItemID, int> inventory{{ItemID::coin, 250}, {ItemID::life, 5}};
  bool loaded = true;
  ItemCounter::countProvider = [&](ItemID id) -> std::optional<int> {
    // An empty result means no count is available, and the text falls back to 0 even after showing
    // 250.
    if (!loaded) return std::nullopt;
    return inventory[id];
  };
  EXPECT_EQ(coins.text(), "0");  // unchanged until the notice
  ItemCounter::RefreshAll();
  EXPECT_EQ(coins.text(), "250");
  EXPECT_EQ(lives.text(), "5");
  loaded = false;
  ItemCounter::RefreshAll();
  EXPECT_EQ(coins.text(), "0");
}

TEST_F(ItemCounterTest, CopiesListenAndDestroyedCountersStopListening) {
  int count = 3;
  ItemCounter::countProvider = [&](ItemID) { return std::optional<int>(count); };
  auto first = std::make_unique<ItemCounter>(ItemID::spin);
  ItemCounter copy = *first;
  // The copy has registered a listener of its own, so it keeps following notices after the
  // original is destroyed.
  EXPECT_EQ(ItemCounter::refresh.count(), 2u);
  first.reset();
  EXPECT_EQ(ItemCounter::refresh.count(), 1u);
  count = 7;
  ItemCounter::RefreshAll();
  EXPECT_EQ(copy.text(), "7");
}

TEST(ItemIDNames, RoundTripEveryKind) {
  for (ItemID id : allItemIDs) EXPECT_EQ(ItemIDFromName(ItemIDName(id)), id);
  EXPECT_EQ(ItemIDName(ItemID::extramoves), "extramoves");
  EXPECT_EQ(ItemIDFromName("gold"), std::nullopt);
}

}  // namespace
}  // namespace chipfall

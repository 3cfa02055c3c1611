// The coin shop: affordability, one write per purchase, availability conditions, the catalogue
// checks, and purchases for a rewarded video.
#include "meta/zelbo_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "meta/meta_fixture.h"
#include "services/advertising.h"
#include "services/stand_in_ad_network.h"

namespace chipfall {
namespace {

using ::testing::HasSubstr;

// Runs the coin shop against a small catalogue: a plain entry, one with several packs, one bound
// to a condition, one paid by watching a video, and a group with no entries. A purchase goes
// through the shop's own checks, changes the main profile, stores it in one write and then
// announces itself to listeners and analytics, and the tests look at each of these results. A
// refused purchase must leave no trace in any of them. Catalogue errors are tried on separate
// shops, and the video tests add an advertising service on top of the same fixture.
const char* kCatalogue = R"~(<scene>
<ZelboStore>
  <group id="boosters"/>
  <group id="empty"/>
  <group id="free"/>
  <item id="glove3" group="boosters" type="glove" cost="300"><pack item="glove" count="3"/></item>
  <item id="box" group="boosters" type="surprise" cost="900">
    <pack item="glove" count="2"/><pack item="firework" count="2"/><pack item="tornado" count="1"/>
  </item>
  <item id="refill" group="boosters" type="life" cost="10" alwaysAvaliable="0">
    <pack item="life" count="5"/>
    <avaliableWhen operator="Less"><a source="Item" item="life"/><b source="Number" value="5"/></avaliableWhen>
  </item>
  <item id="video" group="free" type="coin" purchaseType="RewardedVideo"><pack item="coin" count="50"/></item>
</ZelboStore>
</scene>
)~";

class ZelboStoreTest : public test::MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    shop = std::make_unique<ZelboStore>();
    auto errors =
        test::ConfigureFromText(kCatalogue, "ZelboStore", [&](Config& c) { shop->Configure(c); });
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  void TearDown() override {
    shop.reset();
    MetaTest::TearDown();
  }
  // The id must be in the catalogue, as the result of the search is dereferenced without a check.
  const ZelboStore::Item& Item(const char* id) { return *shop->FindItem(id); }
  std::unique_ptr<ZelboStore> shop;
};

TEST_F(ZelboStoreTest, APurchaseCostingExactlyTheCoinsHeldLeavesNone) {
  CurrentUser& user = NewMain();
  user[ItemID::coin] = 300;
  int gloves = user[ItemID::glove];
  // The price may equal the coins held: 300 against 300 is enough, and 299 in the next test is
  // not.
  ASSERT_TRUE(shop->IsEnabled(Item("glove3")));
  EXPECT_TRUE(shop->Purchase(Item("glove3")));
  EXPECT_EQ(user[ItemID::coin], 0);
  EXPECT_EQ(user[ItemID::glove], gloves + 3);
  EXPECT_EQ(Stored()->GetItem(ItemID::coin), 0);
}

TEST_F(ZelboStoreTest, OneCoinShortDisablesTheButtonAndAForcedPurchaseChangesNothing) {
  CurrentUser& user = NewMain();
  user[ItemID::coin] = 299;
  int gloves = user[ItemID::glove];
  int writes = counting->profileWrites;
  Analytics::ClearRecent();
  EXPECT_FALSE(shop->IsEnabled(Item("glove3")));
  // The purchase is called although the button is disabled, because the shop must check the price
  // itself and not rely on its caller.
  EXPECT_FALSE(shop->Purchase(Item("glove3")));
  // Goes straight to the pack purchase, past the shop's entry checks, so this layer has to refuse
  // on its own.
  EXPECT_FALSE(ZelboStore::ItemPack::Purchase(Item("glove3").pack, nullptr, 300));
  // A negative price must be refused: subtracted as it stands, it would add coins, 299 - (-1) =
  // 300.
  EXPECT_FALSE(ZelboStore::ItemPack::Purchase(Item("glove3").pack, nullptr, -1));
  EXPECT_EQ(user[ItemID::coin], 299);
  EXPECT_EQ(user[ItemID::glove], gloves);
  EXPECT_EQ(counting->profileWrites, writes);
  // Nothing was bought, so nothing is recorded as bought.
  EXPECT_EQ(Analytics::Last("Purchase"), nullptr);
}

TEST_F(ZelboStoreTest, SeveralPacksArriveInOnePurchaseWithOneWriteRecordedAfterPayment) {
  CurrentUser& user = NewMain();
  user[ItemID::coin] = 1000;
  int gloves = user[ItemID::glove], fireworks = user[ItemID::firework];
  int tornados = user[ItemID::tornado];
  int writes = counting->profileWrites;
  int raised = 0;
  // The event is static and this handler refers to a local variable, so it must not outlive the
  // test. Passing the fixture as owner is what lets RemoveOwner find it.
  ZelboStore::onPurchase.Add([&](const ZelboStore::Item& i) { raised += i.id == "box"; }, this);
  Analytics::ClearRecent();
  ASSERT_TRUE(shop->Purchase(Item("box")));
  ZelboStore::onPurchase.RemoveOwner(this);
  // Three packs with five units in all, and the payment, share one write.
  EXPECT_EQ(counting->profileWrites, writes + 1);
  EXPECT_EQ(raised, 1);
  auto stored = Stored();
  EXPECT_EQ(stored->GetItem(ItemID::coin), 100);
  EXPECT_EQ(stored->GetItem(ItemID::glove), gloves + 2);
  EXPECT_EQ(stored->GetItem(ItemID::firework), fireworks + 2);
  EXPECT_EQ(stored->GetItem(ItemID::tornado), tornados + 1);
  // "Purchase" comes after the coins changed, with the id and the price.
  auto& recent = Analytics::recent();
  ASSERT_FALSE(recent.empty());
  EXPECT_EQ(recent.back().name, "Purchase");
  EXPECT_EQ(recent.back().keys, (std::vector<std::string>{"PurchaseID:box", "Price:900"}));
  // The coins are the first item change recorded, before the packs.
  EXPECT_EQ(recent.front().name, "Item Count Changed");
  EXPECT_EQ(recent.front().keys[0], "ItemID:coin");
}

TEST_F(ZelboStoreTest, AnItemConditionOnLivesEnablesTheEntryOnlyBelowFive) {
  CurrentUser& user = NewMain();
  user[ItemID::coin] = 100;
  // The condition is life less than 5, so 4 is the last value that passes and 5 the first that
  // fails.
  for (auto [lives, enabled] : {std::pair{0, true}, {4, true}, {5, false}, {7, false}}) {
    // Set anew in each round, because a purchase that succeeds adds five lives. The two that
    // succeed cost 20 of the 100 coins, so the later refusals come from the condition and not from
    // the price.
    user[ItemID::life] = lives;
    EXPECT_EQ(shop->IsEnabled(Item("refill")), enabled) << lives;
    EXPECT_EQ(shop->Purchase(Item("refill")), enabled) << lives;
  }
}

TEST_F(ZelboStoreTest, GroupsWithoutItemsAreLeftOut) {
  auto sections = shop->FillTheStore();
  // Three groups are declared, but "empty" has no entry; the other two keep the order of the
  // catalogue.
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].group->id, "boosters");
  EXPECT_EQ(sections[0].items.size(), 3u);
  EXPECT_EQ(sections[1].group->id, "free");
}

TEST_F(ZelboStoreTest, ABadCatalogueIsReportedWithItsLine) {
  struct Case {
    std::string item;
    std::string message;
  };
  const Case cases[] = {
      {"<item id=\"a\" group=\"g\" type=\"coin\" cost=\"-5\"><pack item=\"coin\" "
       "count=\"1\"/></item>",
       "price -5 must lie in 0..1000000"},
      {"<item id=\"a\" group=\"g\" type=\"coin\" cost=\"2000000\"><pack item=\"coin\" "
       "count=\"1\"/></item>",
       "price 2000000 must lie in 0..1000000"},
      {"<item id=\"a\" group=\"g\" type=\"gem\" cost=\"5\"><pack item=\"coin\" "
       "count=\"1\"/></item>",
       "\"gem\" is not an item kind"},
      {"<item id=\"a\" group=\"g\" type=\"coin\" cost=\"5\"><pack item=\"gem\" "
       "count=\"1\"/></item>",
       "\"gem\" is not an item kind"},
      {"<item id=\"a\" group=\"g\" type=\"coin\" cost=\"5\"><pack item=\"coin\" "
       "count=\"0\"/></item>",
       "count 0 must lie in 1.."},
      {"<item id=\"a\" group=\"nope\" type=\"coin\" cost=\"5\"><pack item=\"coin\" "
       "count=\"1\"/></item>",
       "\"nope\" is not a group"},
      {"<item id=\"a\" group=\"g\" type=\"coin\" cost=\"5\"/>", "it needs a <pack>"},
      {"<item id=\"a\" group=\"g\" type=\"coin\" alwaysAvaliable=\"0\"><pack item=\"coin\" "
       "count=\"1\"/></item>",
       "has no <avaliableWhen>"},
      {"<item id=\"a\" group=\"g\" type=\"coin\" alwaysAvaliable=\"0\"><pack item=\"coin\" "
       "count=\"1\"/>"
       "<avaliableWhen><a source=\"Reference\" reference=\"Lifes\"/></avaliableWhen></item>",
       "\"Lifes\" is not a reference value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // A new shop for each case, so that no item of an earlier case can be found in it.
    ZelboStore probe;
    auto errors = test::ConfigureFromText(
        "<scene>\n<ZelboStore>\n<group id=\"g\"/>\n" + c.item + "\n</ZelboStore>\n</scene>\n",
        "ZelboStore", [&](Config& cfg) { probe.Configure(cfg); });
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back());
    EXPECT_THAT(errors[0], HasSubstr("meta.xml:4:"));
    EXPECT_THAT(errors[0], HasSubstr(c.message));
    // An entry with an error is not kept, so it can never be put on sale.
    EXPECT_TRUE(probe.items.empty());
  }
}

// Adds an advertising service with one network whose video lasts a second. The service is started
// only after the network has been added, and two frames then pass before a test begins. It is
// dropped before the shop and the base fixture.
class ZelboStoreVideoTest : public ZelboStoreTest {
 protected:
  void SetUp() override {
    ZelboStoreTest::SetUp();
    ads = std::make_unique<Advertising>();
    auto network = std::make_unique<StandInAdNetwork>();
    network->fillRate = 1;
    network->loadDelay = 0;
    network->rewardedSeconds = 1;
    network->seed = 3;
    // Kept as a plain pointer because the next step moves ownership into the service; it may be
    // used only while that service lives.
    this->network = network.get();
    ads->integrations.push_back(std::move(network));
    ads->Start();
    Frames(2);
  }
  void TearDown() override {
    ads.reset();
    ZelboStoreTest::TearDown();
  }
  std::unique_ptr<Advertising> ads;
  StandInAdNetwork* network = nullptr;
};

TEST_F(ZelboStoreVideoTest, AVideoPurchaseGrantsThePackOnceAfterTheVideo) {
  CurrentUser& user = NewMain();
  int coins = user[ItemID::coin];
  ASSERT_TRUE(shop->IsEnabled(Item("video")));
  // Success here means that the video was started; the coins come later.
  ASSERT_TRUE(shop->Purchase(Item("video")));
  EXPECT_NE(Analytics::Last("Rewarded Ad Request"), nullptr);
  ASSERT_EQ(StandInAdNetwork::Showing(), network);
  EXPECT_FALSE(network->Close());  // the countdown runs
  // The video lasts one second, so 61 frames carry it just past its end and Close is then
  // accepted.
  Frames(61);
  ASSERT_TRUE(network->Close());
  // Closing grants nothing by itself; the reward arrives with the next frame.
  EXPECT_EQ(user[ItemID::coin], coins);
  Frames(1);
  EXPECT_EQ(user[ItemID::coin], coins + 50);
  EXPECT_EQ(Analytics::Last("Rewarded Ad Reward")->keys,
            std::vector<std::string>{"PurchaseID:video"});
  // More frames pass to show that the same video does not pay a second time.
  Frames(5);
  EXPECT_EQ(user[ItemID::coin], coins + 50);
  EXPECT_EQ(Stored()->GetItem(ItemID::coin), coins + 50);
}

TEST_F(ZelboStoreVideoTest, NoVideoReadyMeansTheEntryIsDisabledAndNothingHappens) {
  network->fillRate = 0;
  // SetUp started the network at a fill rate of 1, so it is initialized again to make the new rate
  // count before the entry is checked.
  network->Initialize();
  Frames(3);
  CurrentUser& user = NewMain();
  int coins = user[ItemID::coin];
  EXPECT_FALSE(shop->IsEnabled(Item("video")));
  EXPECT_FALSE(shop->Purchase(Item("video")));
  // Gives a grant that arrives late the time to show up in the coins.
  Frames(3);
  EXPECT_EQ(user[ItemID::coin], coins);
}

}  // namespace
}  // namespace chipfall

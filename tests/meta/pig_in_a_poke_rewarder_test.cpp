// The surprise reward: the weighted draw, the grant stored at once, its page and text.
#include "meta/pig_in_a_poke_rewarder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "meta/meta_fixture.h"

namespace chipfall {
namespace {

using ::testing::HasSubstr;

// Drives the surprise reward through the shared fixture: the tests fill a new rewarder from reward
// rows, make a main profile, and check what GetReward does to the items, the count of profile
// writes, the page and the text. The rewarder is created after the base fixture is up and dropped
// before the base goes down. With no rows, or with a table that had an error, GetReward must
// return nothing and leave the profile as it was.
class PigInAPokeTest : public test::MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    rewarder = std::make_unique<PigInAPokeRewarder>();
  }
  void TearDown() override {
    rewarder.reset();
    MetaTest::TearDown();
  }
  std::vector<std::string> Configure(const std::string& rows) {
    return test::ConfigureFromText(
        "<scene>\n<PigInAPokeRewarder>\n" + rows + "</PigInAPokeRewarder>\n</scene>\n",
        "PigInAPokeRewarder", [&](Config& c) { rewarder->Configure(c); });
  }
  std::unique_ptr<PigInAPokeRewarder> rewarder;
};

TEST_F(PigInAPokeTest, WeightsOneAndThreeGiveTheFirstAboutAQuarterOfTheTime) {
  ASSERT_TRUE(Configure("<reward item=\"glove\" count=\"1\" weight=\"1\"/>\n"
                        "<reward item=\"tornado\" count=\"1\" weight=\"3\"/>\n")
                  .empty());
  CurrentUser& user = NewMain();
  int gloves = user[ItemID::glove], tornados = user[ItemID::tornado];
  const int n = 4000;
  for (int i = 0; i < n; ++i) ASSERT_TRUE(rewarder->GetReward().has_value());
  int first = user[ItemID::glove] - gloves;
  // Both rewards have a count of 1, so the two gains must add up to the number of draws; a lost or
  // doubled grant would show here.
  EXPECT_EQ(first + user[ItemID::tornado] - tornados, n);
  // Four standard deviations of a binomial(4000, 0.25) are about 110 draws.
  EXPECT_NEAR(first, n / 4, 110);
}

TEST_F(PigInAPokeTest, TheGrantIsStoredAtOnceAndAnnouncedOnItsPage) {
  ASSERT_TRUE(
      Configure("<reward item=\"coin\" count=\"30\" weight=\"1\" icon=\"coin\"/>\n").empty());
  CurrentUser& user = NewMain();
  int coins = user[ItemID::coin];
  // Pages cannot change while a panel animates; the grant must be stored all the same.
  ui->ShowPage("LevelList");
  ASSERT_GT(CPanel::uiAnimation(), 0);
  // Counted after the page change, so the difference below belongs to the grant alone.
  int writes = counting->profileWrites;
  auto reward = rewarder->GetReward();
  ASSERT_TRUE(reward.has_value());
  EXPECT_EQ(counting->profileWrites, writes + 1);
  EXPECT_EQ(Stored()->GetItem(ItemID::coin), coins + 30);
  EXPECT_THAT(rewarder->description, HasSubstr("(x30)"));
  EXPECT_EQ(rewarder->icon, "coin");

  // These frames give the panel time to finish its animation, so that the second grant can bring
  // up its page.
  Frames(60);
  rewarder->GetReward();
  ASSERT_NE(ui->GetCurrentPage(), nullptr);
  EXPECT_EQ(ui->GetCurrentPage()->name, "PigInAPoke");
}

TEST_F(PigInAPokeTest, AnEmptyOrBadTableGrantsNothingAndShowsNoPage) {
  CurrentUser& user = NewMain();
  int coins = user[ItemID::coin];
  // Nothing has been configured yet, so this is the case of the empty table.
  EXPECT_FALSE(rewarder->GetReward().has_value());
  auto errors = Configure(
      "<reward item=\"coin\" count=\"30\" weight=\"1\"/>\n"
      "<reward item=\"coin\" count=\"30\" weight=\"-1\"/>\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("meta.xml:4:"));
  // One bad row withdraws the whole table, although the row before it is valid.
  EXPECT_FALSE(rewarder->offered());
  int writes = counting->profileWrites;
  EXPECT_FALSE(rewarder->GetReward().has_value());
  EXPECT_EQ(user[ItemID::coin], coins);
  EXPECT_EQ(counting->profileWrites, writes);
  EXPECT_EQ(ui->GetCurrentPage(), nullptr);
}

}  // namespace
}  // namespace chipfall

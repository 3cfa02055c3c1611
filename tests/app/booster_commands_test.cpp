// The boosters through the command line: refusals reported by their place in the action list,
// and `chipfall sim --boosters` comparing a level with and without them.
#include <gmock/gmock.h>

#include "app/booster_bot.h"
#include "common/chipfall_binary.h"

namespace chipfall::test {
namespace {

// Drives boosters three ways: a traced run with booster moves in its action list, a sim given a
// booster inventory, and direct calls to the inventory parser. The run and the sim start the
// program through RunChipfall and are judged by exit status and output text, so rewording a
// message breaks them. A refused move does not end the run: moves 3 to 6 are still reported by
// their one-based places, and the refusals show in an exit status of 1.
TEST(BoosterCommands, RunReportsEachRefusedBoosterByItsPlaceAndPlaysOn) {
  // Level 1 starts with the first-start inventory: three gloves, two fireworks. Its tutorial,
  // which holds the boosters back while it teaches the first swap, is left out.
  ProgramOutput r = RunChipfall(
      "run 1 --seed 5 --skip-dialogues --trace --moves 'booster:extramoves booster:glove@2,2 booster:paint "
      "booster:glove@9,9 booster:extramoves booster:firework'",
      true);
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, ::testing::HasSubstr("\"move\":\"booster:extramoves\",\"index\":1,"
                                          "\"outcome\":\"kept\""));
  EXPECT_THAT(r.out, ::testing::HasSubstr("\"move\":\"booster:glove@2,2\",\"index\":2,"
                                          "\"outcome\":\"kept\""));
  EXPECT_THAT(r.out, ::testing::HasSubstr("move 3 \"booster:paint\": the booster cannot be used: "
                                          "Paint does not work on this level"));
  EXPECT_THAT(r.out, ::testing::HasSubstr("move 4 \"booster:glove@9,9\": off the board"));
  // The same action was kept as move 1, so it is refused here for coming too late, not for its
  // name.
  EXPECT_THAT(r.out, ::testing::HasSubstr("move 5 \"booster:extramoves\": the booster cannot be "
                                          "used: Extra moves is chosen on the page before "
                                          "the level"));
  EXPECT_THAT(r.out, ::testing::HasSubstr("move 6 \"booster:firework\": the firework needs a "
                                          "target slot"));
}

TEST(BoosterCommands, SimWithBoostersSaysSoAndRefusesAnUnknownOne) {
  ProgramOutput with = RunChipfall("sim 1 --runs 3 --jobs 1 --boosters extramoves=1,glove=2");
  EXPECT_EQ(with.status, 0);
  EXPECT_THAT(with.out, ::testing::HasSubstr("greedy with extramoves=1,glove=2"));
  ProgramOutput bad = RunChipfall("sim 1 --runs 1 --boosters hammer=1", true);
  // An unknown booster name ends with 2, unlike the 1 of the run above, whose options were
  // readable but whose moves were refused.
  EXPECT_EQ(bad.status, 2);
  EXPECT_THAT(bad.out, ::testing::HasSubstr("\"hammer\" is not a booster"));
}

TEST(BoosterCommands, TheInventoryTextIsReadStrictly) {
  struct Case {
    const char* text;
    bool ok;
  };
  // A count of 0 is accepted, while -1 and 1001 are out of range. The text "coin=5" is well formed
  // and fails on its name, and a trailing comma is not forgiven.
  for (const Case& c : std::vector<Case>{{"glove=2", true},
                                         {"extramoves=1,firework=0", true},
                                         {"glove", false},
                                         {"glove=-1", false},
                                         {"glove=1001", false},
                                         {"coin=5", false},
                                         {"glove=2,", false},
                                         {"", false}}) {
    std::string error;
    auto inv = ParseBoosterInventory(c.text, &error);
    EXPECT_EQ(inv.has_value(), c.ok) << c.text << ": " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
  // A null error pointer is allowed when the text is good. The entries keep the order of the text,
  // so tornado stays ahead of glove.
  auto inv = ParseBoosterInventory("tornado=3,glove=1", nullptr);
  ASSERT_TRUE(inv);
  EXPECT_EQ((*inv)[0], std::make_pair(ItemID::tornado, 3));
  EXPECT_EQ((*inv)[1], std::make_pair(ItemID::glove, 1));
}

}  // namespace
}  // namespace chipfall::test

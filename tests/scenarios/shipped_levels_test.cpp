// Every shipped level is played to its end by the greedy bot, twice, with the same result.
#include <gmock/gmock.h>

#include "common/chipfall_binary.h"
#include "common/game_fixture.h"
#include "framework/json.h"

namespace chipfall::test {
namespace {

// The count doubles as the highest level number, so the files must be numbered from 1 without
// gaps.
int ShippedLevelCount() {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(ShippedContent() / "Levels"))
    n += e.path().extension() == ".xml";
  return n;
}

class ShippedLevelTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    // One content root serves the whole suite, so both runs of a level read the same files.
    dir_ = new chipfall::testing::TempDir("chipfall-shipped");
    WriteContentRoot(dir_->path(), true);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static inline chipfall::testing::TempDir* dir_ = nullptr;
};

TEST_P(ShippedLevelTest, TheGreedyBotPlaysItToAResultTheSameWayTwice) {
  std::string args = "--content '" + dir_->path().string() + "' run " + std::to_string(GetParam()) +
                     " --seed 3 --bot greedy --json";
  auto first = RunChipfall(args);
  ASSERT_EQ(first.status, 0);
  JsonValue v = JSONUtility::Deserialize(first.out);
  // A missing key yields a default JsonValue instead of a null pointer being dereferenced.
  auto field = [&](const char* key) {
    const JsonValue* f = v.Find(key);
    return f ? *f : JsonValue();
  };
  std::string result = field("result").AsString();
  EXPECT_TRUE(result == "win" || result == "lose") << first.out;
  EXPECT_EQ(field("mode").AsString(), "NA");
  EXPECT_GT(field("score").AsInt(), 0) << "the bot never matched anything";
  auto second = RunChipfall(args);
  // The whole output is compared, not just result and score, so nothing that varies between runs,
  // such as a time, may be printed.
  EXPECT_EQ(second.out, first.out);
}

// Range leaves out its end, hence the + 1: 40 files give levels 1 to 40.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Range(1, ShippedLevelCount() + 1));

}  // namespace
}  // namespace chipfall::test

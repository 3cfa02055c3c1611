// Every shipped level with a tutorial replays exactly from its seed: the greedy bot's moves,
// played again as given moves, give the same trace line for line, the tutorial's lines tapped
// by the driver on the way; and left out with --skip-dialogues the level still plays.
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <unordered_map>

#include "common/chipfall_binary.h"
#include "common/game_fixture.h"
#include "presentation/localization_assistant.h"

namespace chipfall::test {
namespace {

/// The shipped levels whose file holds a dialogue.
std::vector<int> TutorialLevels() {
  std::vector<int> out;
  // Numbers up to 999 are all tried, so a gap in the numbering does not hide later levels.
  for (int n = 1; n < 1000; ++n) {
    std::string text = ShippedLevelText(n);
    // The tag is matched as plain text: other spacing or an attribute before type would drop the
    // level from the list without an error.
    if (text.find("<exten type=\"Dialogue\">") != std::string::npos) out.push_back(n);
  }
  return out;
}

class TutorialLevelTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    dir_ = new chipfall::testing::TempDir("chipfall-tutorials");
    WriteContentRoot(dir_->path(), true);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Only builds the arguments; the seed is fixed here because the bot's game and its replay must
  // share it.
  static std::string Run(int level, const std::string& more) {
    return "--content '" + dir_->path().string() + "' run " + std::to_string(level) + " --seed 9 " +
           more;
  }
  static inline chipfall::testing::TempDir* dir_ = nullptr;
};

// Guards the parameterized tests below: should the tag stop matching, they would cover fewer
// levels and still pass.
TEST(TutorialLevelList, TheCampaignHasTutorials) {
  EXPECT_GE(TutorialLevels().size(), 10u);
}

TEST(TutorialLevelList, EveryLineATutorialSaysIsInEveryLanguage) {
  std::map<std::string, std::unordered_map<std::string, std::string>> languages;
  for (const char* name : {"English", "German"}) {
    std::ifstream in(ShippedContent() / "Languages" / (std::string(name) + ".xml"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    ASSERT_TRUE(LocalizationAssistant::ParsePhrases(text, name, languages[name], error)) << error;
  }
  std::regex keyPath("keyPath=\"([^\"]*)\"");
  // Lines with localized="0" are passed over, and key must directly follow localized for a line to
  // be found.
  std::regex say("<ActionSay [^>]*localized=\"1\" key=\"([^\"]*)\"");
  int lines = 0;
  for (int level : TutorialLevels()) {
    const std::string file = LevelFileName(level);
    const std::string text = ShippedLevelText(level);
    std::smatch path;
    ASSERT_TRUE(std::regex_search(text, path, keyPath)) << file;
    for (std::sregex_iterator it(text.begin(), text.end(), say), end; it != end; ++it) {
      // With keyPath "intro" and key "hello" the phrase looked up is dialogue/intro/hello; the
      // first keyPath in the file serves all its lines.
      std::string key = "dialogue/" + path[1].str() + "/" + (*it)[1].str();
      ++lines;
      for (auto& [name, phrases] : languages) {
        auto found = phrases.find(key);
        EXPECT_TRUE(found != phrases.end() && !found->second.empty())
            << file << ": " << key << " has no text in " << name;
      }
    }
  }
  // Without this floor, a say pattern that matched nothing would let the test pass with no phrase
  // checked.
  EXPECT_GE(lines, static_cast<int>(TutorialLevels().size()));
}

TEST_P(TutorialLevelTest, TheBotsGameReplaysExactlyFromItsSeedAndMoves) {
  const int level = GetParam();
  auto bot = RunChipfall(Run(level, "--bot greedy --trace"), true);
  ASSERT_EQ(bot.status, 0) << bot.out;
  // The dialogue ran clean: nothing left out or skipped.
  EXPECT_THAT(bot.out, ::testing::Not(::testing::HasSubstr("left out")));
  EXPECT_THAT(bot.out, ::testing::Not(::testing::HasSubstr("skipped")));
  std::string moves, trace;
  std::istringstream lines(bot.out);
  // Captures the move up to its closing quote: {"move":"4,2,right" gives 4,2,right. Lines without
  // a move stay out of both moves and trace.
  std::regex move("\\{\"move\":\"([^\"]+)\"");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, move)) continue;
    moves += (moves.empty() ? "" : " ") + m[1].str();
    trace += line + "\n";
  }
  // With no moves the trace would be empty too, and the comparison below would hold for any
  // replay.
  ASSERT_FALSE(moves.empty());
  auto replay = RunChipfall(Run(level, "--trace --moves '" + moves + "'"));
  // Only the first trace.size() characters count, so the replay must print the trace first and may
  // print more after it. A shorter replay still fails, since substr then returns less than trace.
  EXPECT_EQ(replay.out.substr(0, trace.size()), trace);
}

TEST_P(TutorialLevelTest, LeftOutItStillPlaysToAResult) {
  auto run = RunChipfall(Run(GetParam(), "--bot greedy --json --skip-dialogues"));
  ASSERT_EQ(run.status, 0);
  EXPECT_THAT(run.out, ::testing::AnyOf(::testing::HasSubstr("\"result\":\"win\""),
                                        ::testing::HasSubstr("\"result\":\"lose\"")));
}

// The list comes from the level files, so a level that gains a dialogue is covered without a
// change here.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialLevelTest, ::testing::ValuesIn(TutorialLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace chipfall::test

// The levels with remote bombs, blocks, modifiers, ingredients, floods and deep windows, saved and
// resumed in the middle, play on exactly as the uninterrupted game: every layer count, colour,
// teleport target and big piece comes back.
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

#include "common/resume_check.h"

namespace chipfall::test {
namespace {

class BlockLevelResumeTest : public ResumeTest, public ::testing::WithParamInterface<int> {
 protected:
  void AddShippedLevel(int number) {
    char file[32];
    std::snprintf(file, sizeof file, "level_%02d.xml", number);
    std::ifstream in(ShippedContent() / "Levels" / file);
    AddLevelText(
        file, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
};

TEST_P(BlockLevelResumeTest, ResumingAfterThreeMovesEndsOnTheSameBoardAndScore) {
  const int level = GetParam();
  const uint64_t seed = 11;
  AddShippedLevel(level);

  // Six moves, or fewer when the level is won sooner; the save is resumed after the third (or
  // one move before the end).
  auto& a = MakeGame(seed);
  a.Start(*a.FindLevel("1", nullptr));
  auto uninterrupted = Play(a, 6);
  const int total = static_cast<int>(uninterrupted.size());
  ASSERT_GE(total, 2) << "the level ends before a second move";
  const int k = std::min(3, total - 1);

  ExpectResumeAfter(seed, k, uninterrupted);
}

INSTANTIATE_TEST_SUITE_P(Levels, BlockLevelResumeTest, ::testing::Range(19, 39),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
// Ingredients, flood and deep levels: the ingredient goal's shared counts, the water's height
// and the window come back too.
INSTANTIATE_TEST_SUITE_P(IngredientFloodDeepLevels, BlockLevelResumeTest, ::testing::Range(45, 53),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace chipfall::test

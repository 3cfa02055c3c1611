// The levels with remote bombs, blocks, modifiers, ingredients, floods and deep windows, saved and
// resumed in the middle, play on exactly as the uninterrupted game: every layer count, colour,
// teleport target and big piece comes back.
#include <gmock/gmock.h>

#include "common/resume_check.h"

namespace chipfall::test {
namespace {

class BlockLevelResumeTest : public ResumeTest, public ::testing::WithParamInterface<int> {};

// Six moves, or fewer when the level is won sooner; the save is resumed after the third (or one
// move before the end).
TEST_P(BlockLevelResumeTest, ResumingAfterThreeMovesEndsOnTheSameBoardAndScore) {
  ExpectShippedLevelResumes(GetParam(), 11, 6, 3);
}

INSTANTIATE_TEST_SUITE_P(Levels, BlockLevelResumeTest, ::testing::Range(19, 39),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
// Ingredients, flood and deep levels: the ingredient goal's shared counts, the water's height
// and the window come back too.
INSTANTIATE_TEST_SUITE_P(IngredientFloodDeepLevels, BlockLevelResumeTest, ::testing::Range(45, 53),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace chipfall::test

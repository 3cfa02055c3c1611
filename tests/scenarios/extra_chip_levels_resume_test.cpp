// The levels with dynamite, stones, lava and life buoys, saved and resumed in the middle, play
// on exactly as the uninterrupted game: every count, colour and lava spread comes back.
#include <gmock/gmock.h>

#include "common/resume_check.h"

namespace chipfall::test {
namespace {

class SpecialChipLevelResumeTest : public ResumeTest, public ::testing::WithParamInterface<int> {};

// Eight moves, or fewer when the level is won sooner; resumed after the fourth.
TEST_P(SpecialChipLevelResumeTest, ResumingInTheMiddleEndsOnTheSameBoardAndScore) {
  ExpectShippedLevelResumes(GetParam(), 13, 8, 4);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpecialChipLevelResumeTest, ::testing::Range(39, 45),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace chipfall::test

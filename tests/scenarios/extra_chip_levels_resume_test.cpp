// The levels with dynamite, stones, lava and life buoys, saved and resumed in the middle, play
// on exactly as the uninterrupted game: every count, colour and lava spread comes back.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "common/resume_check.h"

namespace chipfall::test {
namespace {

class SpecialChipLevelResumeTest : public ResumeTest, public ::testing::WithParamInterface<int> {
 protected:
  void AddShippedLevel(int number) {
    char file[32];
    std::snprintf(file, sizeof file, "level_%02d.xml", number);
    std::ifstream in(ShippedContent() / "Levels" / file);
    AddLevelText(
        file, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
};

TEST_P(SpecialChipLevelResumeTest, ResumingInTheMiddleEndsOnTheSameBoardAndScore) {
  const int level = GetParam();
  const uint64_t seed = 13;
  AddShippedLevel(level);
  auto& a = MakeGame(seed);
  a.Start(*a.FindLevel("1", nullptr));
  auto uninterrupted = Play(a, 8);
  const int total = static_cast<int>(uninterrupted.size());
  ASSERT_GE(total, 2) << "the level ends before a second move";
  ExpectResumeAfter(seed, std::min(4, total - 1), uninterrupted);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpecialChipLevelResumeTest, ::testing::Range(39, 45),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace chipfall::test

// A recorded game saved and resumed in the middle plays on exactly as the uninterrupted one.
#include <gmock/gmock.h>

#include "common/resume_check.h"

namespace chipfall::test {
namespace {

// k must stay below the eight moves recorded; {33, 7} leaves one move to compare after the resume.
struct ResumeCase {
  uint64_t seed;
  int k;
};

// ResumeTest already brings the gtest base, so only the parameter interface is added here.
class ResumeReplayTest : public ResumeTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeReplayTest, ResumingAfterKMovesEndsOnTheSameBoardAndScore) {
  LevelText l;
  l.rows = {"??????", "??????", "??????", "??????", "??????", "??????"};
  l.moves = 30;
  l.star3 = 100000;
  AddLevel(l);
  const int total = 8, k = GetParam().k;
  const uint64_t seed = GetParam().seed;

  auto& a = MakeGame(seed);
  a.Start(*a.FindLevel("1", nullptr));
  auto uninterrupted = Play(a, total);
  // A recording that stopped short would leave the resumed game with too little to be compared
  // against.
  ASSERT_EQ(uninterrupted.size(), static_cast<size_t>(total));

  ExpectResumeAfter(seed, k, uninterrupted);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumeReplayTest,
                         ::testing::Values(ResumeCase{21, 3}, ResumeCase{4, 1}, ResumeCase{9, 5},
                                           ResumeCase{33, 7}),
                         [](const auto& info) {
                           // Test names must be unique, so no two cases may share both seed and k;
                           // {21, 3} becomes Seed21After3.
                           return "Seed" + std::to_string(info.param.seed) + "After" +
                                  std::to_string(info.param.k);
                         });

}  // namespace
}  // namespace chipfall::test

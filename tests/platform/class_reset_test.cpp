// The class-wide reset registry: which resets a new world and a new play run, in which order,
// and that a registration ends with its registrar.
#include "platform/class_reset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace chipfall {
namespace {

thread_local std::vector<std::string> ran;

TEST(ClassResetTest, AWorldRunsEveryResetAPlayOnlyThePlayOnesInOrder) {
  ran.clear();
  {
    // Registered out of order: the order value decides, then the name.
    ClassReset::Registrar late{"test.late", ResetWhen::NewPlay, reset_order::kClocks + 7,
                               [] { ran.push_back("late"); }};
    ClassReset::Registrar b{"test.b", ResetWhen::NewWorld, reset_order::kFacts + 7,
                            [] { ran.push_back("b"); }};
    ClassReset::Registrar a{"test.a", ResetWhen::NewPlay, reset_order::kFacts + 7,
                            [] { ran.push_back("a"); }};
    ClassReset::Registrar first{"test.first", ResetWhen::NewWorld, reset_order::kRoutines - 7,
                                [] { ran.push_back("first"); }};

    ClassReset::NewWorld();
    EXPECT_THAT(ran, ::testing::ElementsAre("first", "a", "b", "late"));
    ran.clear();
    ClassReset::NewPlay();
    EXPECT_THAT(ran, ::testing::ElementsAre("a", "late"));

    auto plays = ClassReset::Names(ResetWhen::NewPlay);
    EXPECT_NE(std::find(plays.begin(), plays.end(), "test.a"), plays.end());
    EXPECT_EQ(std::find(plays.begin(), plays.end(), "test.b"), plays.end());
  }
  // A registrar that is gone no longer resets anything.
  ran.clear();
  ClassReset::NewWorld();
  EXPECT_TRUE(ran.empty());
  auto worlds = ClassReset::Names(ResetWhen::NewWorld);
  EXPECT_EQ(std::find(worlds.begin(), worlds.end(), "test.b"), worlds.end());
}

}  // namespace
}  // namespace chipfall

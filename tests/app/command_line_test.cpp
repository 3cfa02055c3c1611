// The `chipfall` program's answers to bad options and bad content folders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/chipfall_binary.h"

namespace chipfall::test {
namespace {

using ::testing::HasSubstr;

TEST(CommandLine, WholeNumberOptionsRefuseNegativeAndTooLargeValues) {
  struct Case {
    const char* args;
    const char* option;
  };
  for (const Case& c :
       {Case{"run 1 --seed -1", "--seed"}, Case{"run 1 --seed 99999999999", "--seed"},
        Case{"run 1 --seed 18446744073709551616", "--seed"}, Case{"run 1 --seed 1e3", "--seed"},
        Case{"run 1 --seed ''", "--seed"}, Case{"run 1 --frames -5", "--frames"},
        Case{"run 1 --frames 2147483648", "--frames"}, Case{"sim 1 --runs 0", "--runs"},
        Case{"sim 1 --runs -2", "--runs"}, Case{"sim 1 --jobs -1", "--jobs"},
        Case{"sim 1 --seed -7", "--seed"}, Case{"shot 1 --seed -1 --out /dev/null", "--seed"},
        Case{"play --seed +5", "--seed"}}) {
    ProgramOutput r = RunChipfall(c.args, true);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_THAT(r.out, HasSubstr(std::string(c.option) + ": ")) << c.args;
    EXPECT_THAT(r.out, HasSubstr("is not a whole number from")) << c.args;
  }
  // The limits themselves are taken.
  ProgramOutput ok = RunChipfall("run 1 --seed 4294967295 --frames 0");
  EXPECT_EQ(ok.status, 0) << ok.out;
}

}  // namespace
}  // namespace chipfall::test

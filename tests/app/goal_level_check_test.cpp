// `chipfall check` on levels whose goals do not fit them: two ingredients goals, ingredients
// without an exit, a deep window that does not fit its design. Each problem names the file and
// the line of the faulty entry; at run time an unchecked such level still ends with a result.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/level_text.h"
#include "common/shipped_check.h"
#include "framework/content.h"
#include "level/level_check.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

using ::testing::HasSubstr;

const std::string kExit = "<c name=\"IngredientHolder\" type=\"2\"/>";

std::string Ingredients(int target) {
  return "<goal type=\"IngredientsGoal\">" + LevelText::Param("target", target) +
         LevelText::Param("active", 1) + "</goal>";
}

struct GoalCase {
  const char* name;
  std::string goals;
  bool exit;
  int window;          // 0: not deep
  const char* marker;  // the text of the line the problem names
  const char* expected;
};

class GoalLevelCheckTest : public ShippedCheckTest<GoalCase> {};

TEST_P(GoalLevelCheckTest, TheProblemNamesTheFileAndTheLine) {
  const GoalCase& c = GetParam();
  LevelText l = LevelText::OpenLevel();
  l.goals = c.goals;
  if (c.exit) l.extra[{1, 0}] = kExit;
  l.window = c.window;
  std::string text = l.Xml();
  auto problems = CheckLevelText(text, "Levels/x.xml", hooks_.level);
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  // The goals and the level's root each stand on a line of their own.
  size_t at = text.find(c.marker);
  ASSERT_NE(at, std::string::npos);
  int line = 1;
  for (size_t i = 0; i < at; ++i) line += text[i] == '\n';
  EXPECT_THAT(problems[0], HasSubstr("Levels/x.xml:" + std::to_string(line) + ":"));
  EXPECT_THAT(problems[0], HasSubstr(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GoalLevelCheckTest,
    ::testing::Values(GoalCase{"TwoIngredientsGoals", Ingredients(3) + "\n" + Ingredients(2), true,
                               0, "<goal type=\"IngredientsGoal\"><param name=\"target\" value=\"2",
                               "a second ingredients goal (the first is goal 1)"},
                      GoalCase{"IngredientsWithoutAnExit", Ingredients(3), false, 0, "<goal",
                               "no slot holds an ingredient exit"},
                      GoalCase{"AWindowTallerThanItsDeepDesign", "<goal type=\"StarsGoal\"/>",
                               false, 6, "<level", "deep height 4 is below the board height 6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoalLevelCheckTest, OneIngredientsGoalWithAnExitIsFine) {
  LevelText l = LevelText::OpenLevel();
  l.goals = Ingredients(3) + "<goal type=\"StarsGoal\"/>";
  l.extra[{2, 0}] = kExit;
  EXPECT_TRUE(CheckLevelText(l.Xml(), "Levels/x.xml", hooks_.level).empty());
}

class UncheckedGoalLevelTest : public GameTest {};

TEST_F(UncheckedGoalLevelTest, IngredientsWithoutAnExitEndTheLevelLostWhenTheMovesRunOut) {
  LevelText l = LevelText::OpenLevel();
  l.moves = 3;
  l.goals = Ingredients(2);
  l.rows = {"gbyg", "bygb", "gyrb", "r.bg"};
  l.extra[{1, 0}] = "<c name=\"Ingredient\" type=\"0\"/>";
  auto& g = MakeGame(5);
  auto design = UncheckedDesign(l);
  ASSERT_NE(design, nullptr);
  g.Start(*design);
  for (int i = 0; i < 3 && g.RunUntilWaiting() && g.playing(); ++i) {
    auto moves = g.swapRule()->FindMoves();
    ASSERT_FALSE(moves.empty());
    g.Swap(moves.front().from, moves.front().to.x > moves.front().from.x ? Side::Right : Side::Top);
  }
  for (int i = 0; i < 3000 && !g.ended(); ++i) g.Step();
  EXPECT_EQ(g.result(), "lose");
}

}  // namespace
}  // namespace chipfall::test

// The level catalogue as the game uses it: numbering on load and the choice of a level.
#include <gmock/gmock.h>

#include "common/game_fixture.h"
#include "level/level_assistant.h"
#include "level/level_design.h"
#include "presentation/ui_assistant.h"

namespace chipfall::test {
namespace {

class CatalogueTest : public GameTest {
 protected:
  void SetUp() override {
    // Files whose stored numbers are 10, 3 and 7; the moves tell them apart.
    for (int n : {10, 3, 7}) {
      LevelText l;
      l.rows = {"gbyg", "bygb", "gyrb", "rrbg"};
      l.number = n;
      l.moves = n;
      AddLevel(l, "file_" + std::to_string(n) + ".xml");
    }
  }
};

TEST_F(CatalogueTest, LevelsAreOrderedByTheirStoredNumbersAndRenumbered) {
  MakeGame();
  auto& designs = LevelAssistant::main->designs;
  ASSERT_EQ(designs.size(), 3u);
  const int stored[] = {3, 7, 10};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(designs[i]->number, i + 1);
    EXPECT_EQ(designs[i]->movesCount, stored[i]);
  }
}

TEST_F(CatalogueTest, ChoosingANumberOutsideTheCatalogueShowsMoreLevels) {
  auto& g = MakeGame();
  std::vector<std::string> pages;
  int token =
      UIAssistant::onShowPage.Add([&](const UIAssistant::Page& p) { pages.push_back(p.name); });
  for (int n : {0, 4}) {
    LevelDesign::selected = LevelAssistant::main->GetDesign(1);
    LevelAssistant::SelectDesign(n);
    EXPECT_EQ(LevelDesign::selected, nullptr) << n;
    // A choice made while a page animates is dropped; let it finish.
    g.Step(120);
  }
  LevelAssistant::SelectDesign(2);
  UIAssistant::onShowPage.Remove(token);
  EXPECT_THAT(pages, ::testing::ElementsAre("MoreLevels", "MoreLevels", "LevelSelectedPopup"));
  ASSERT_TRUE(LevelDesign::selected);
  EXPECT_EQ(LevelDesign::selected->movesCount, 7);
}

TEST_F(CatalogueTest, WithoutAStoredSessionLoadingEndsOnTheLevelList) {
  auto& g = MakeGame(7, nullptr, true);
  std::vector<std::string> pages;
  int token =
      UIAssistant::onShowPage.Add([&](const UIAssistant::Page& p) { pages.push_back(p.name); });
  g.world().StartLoading();
  g.Step(5);
  UIAssistant::onShowPage.Remove(token);
  EXPECT_THAT(pages, ::testing::ElementsAre("LevelList"));
  EXPECT_FALSE(g.playing());
}

}  // namespace
}  // namespace chipfall::test

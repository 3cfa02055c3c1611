// The level catalogue as the game uses it: numbering on load and the choice of a level.
#include <gmock/gmock.h>

#include "common/game_fixture.h"
#include "level/level_assistant.h"
#include "level/level_catalogue.h"
#include "level/level_design.h"
#include "platform/log.h"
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

/// What a game's catalogue holds once its levels are loaded: per level its document as written
/// back, then the load errors and the errors logged while loading.
struct LoadedCatalogue {
  std::vector<std::string> levels;
  std::vector<std::string> loadErrors;
  std::vector<std::string> logged;
};

LoadedCatalogue Load(const std::filesystem::path& root,
                     std::shared_ptr<const LevelCatalogue> shared, bool share) {
  LoadedCatalogue out;
  int token = Log::AddListener([&](LogLevel level, const std::string& message) {
    if (level >= LogLevel::Error) out.logged.push_back(message);
  });
  HeadlessGame::Options o;
  o.contentRoot = root;
  o.levels = std::move(shared);
  o.shareLevels = share;
  HeadlessGame game(std::move(o));
  Log::RemoveListener(token);
  auto& levels = *LevelAssistant::main;
  out.loadErrors = levels.loadErrors;
  for (int n = 1; n <= levels.count(); ++n) {
    auto design = levels.GetDesign(n);
    out.levels.push_back(design ? WriteLevelText(*design) : "none");
  }
  return out;
}

TEST_F(CatalogueTest, ASharedCatalogueHoldsWhatAGameReadingTheFolderHolds) {
  // A broken file and a level the check refuses (too few rows) are left out either way.
  AddLevelText("broken.xml", "<level number=");
  LevelText small;
  small.rows = {"gby", "byg", "ygb"};
  small.number = 5;
  AddLevel(small, "small.xml");
  Log::MuteDefaultSink(true);
  LoadedCatalogue own = Load(root(), nullptr, false);
  ASSERT_EQ(own.levels.size(), 3u);
  ASSERT_EQ(own.logged.size(), 2u);
  EXPECT_FALSE(own.loadErrors.empty());

  std::shared_ptr<const LevelCatalogue> shared;
  {
    HeadlessGame::Options o;
    o.contentRoot = root();
    o.shareLevels = true;
    HeadlessGame reader(std::move(o));
    shared = reader.world().levelCatalogue();
    ASSERT_TRUE(shared);
    // Designs are built when asked for, not on loading.
    auto& levels = *LevelAssistant::main;
    ASSERT_EQ(levels.count(), 3);
    EXPECT_EQ(levels.designs[1], nullptr);
    auto second = levels.GetDesign(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->number, 2);
    EXPECT_EQ(second->movesCount, 7);
    EXPECT_EQ(levels.GetDesign(2), second);
    EXPECT_EQ(levels.GetDesign(4), nullptr);
  }
  for (bool reread : {false, true}) {
    LoadedCatalogue taken = Load(root(), reread ? nullptr : shared, reread);
    EXPECT_EQ(taken.levels, own.levels) << reread;
    EXPECT_EQ(taken.loadErrors, own.loadErrors) << reread;
    EXPECT_EQ(taken.logged, own.logged) << reread;
  }
  Log::MuteDefaultSink(false);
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

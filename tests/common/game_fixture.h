// Whole headless games over the shipped templates and small levels written by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "board/playing_mode.h"
#include "board/project.h"
#include "common/level_text.h"
#include "level/level_design.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/temp_dir.h"

namespace chipfall::test {

/// Goal and bonus templates for levels that name them, when the shipped content has none.
inline const char* kTestGoalTemplates = R"~(<content>
  <template name="StarsGoal" class="StarsGoal" path="Goals"/>
  <template name="CollectionGoal" class="CollectionGoal" path="Goals" target="SimpleChip"/>
  <template name="ColorCollectionGoal" class="ColorCollectionGoal" path="Goals"/>
  <template name="TimerGoal" class="TimerGoal" path="Goals"/>
  <template name="BombsBonus" class="BombsBonus" path="Bonuses" bombsCount="3">
    <bombTypes template="LineBombH"/>
    <bombTypes template="LineBombV"/>
  </template>
</content>
)~";

/// The shipped content folder of the source tree.
inline std::filesystem::path ShippedContent() {
  return std::filesystem::path(CHIPFALL_TEST_DIR) / ".." / "content";
}

/// The file name of catalogue level `number` ("level_07.xml").
inline std::string LevelFileName(int number) {
  char file[32];
  std::snprintf(file, sizeof file, "level_%02d.xml", number);
  return file;
}

/// The text of shipped level `number`; empty when there is no such file.
inline std::string ShippedLevelText(int number) {
  std::ifstream in(ShippedContent() / "Levels" / LevelFileName(number));
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Copies the shipped content (without its levels) into `root`, adds the goal templates when
/// the shipped files do not define them, and optionally the shipped levels too.
inline void WriteContentRoot(const std::filesystem::path& root, bool shippedLevels) {
  namespace fs = std::filesystem;
  fs::create_directories(root / "Levels");
  bool hasGoals = false;
  for (auto& e : fs::directory_iterator(ShippedContent())) {
    if (e.is_directory()) {
      if (e.path().filename() == "Levels" && !shippedLevels) continue;
      fs::copy(e.path(), root / e.path().filename(),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      continue;
    }
    fs::copy_file(e.path(), root / e.path().filename(), fs::copy_options::overwrite_existing);
    if (e.path().extension() == ".xml") {
      std::ifstream in(e.path());
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (text.find("name=\"StarsGoal\"") != std::string::npos) hasGoals = true;
    }
  }
  if (!hasGoals) std::ofstream(root / "test_goals.xml") << kTestGoalTemplates;
}

/// Records every mode the session switches to, through the game event.
class ModeRecorder {
 public:
  void Listen() {
    Project::onPlayingModeChanged.Add([this](PlayingMode m) {
      modes.push_back(m);
      frames.push_back(GameTime::frameCount());
    });
  }
  std::vector<PlayingMode> modes;
  std::vector<int64_t> frames;
};

class GameTest : public ::testing::Test {
 protected:
  GameTest() : dir_("chipfall-game") { WriteContentRoot(dir_.path(), false); }

  /// Adds a level file to the content root (call before MakeGame).
  void AddLevel(const LevelText& level, const std::string& file = "") {
    std::string name = file.empty() ? "level_" + std::to_string(level.number) + ".xml" : file;
    std::ofstream(dir_.path() / "Levels" / name) << level.Xml();
  }
  void AddLevelText(const std::string& file, const std::string& text) {
    std::ofstream(dir_.path() / "Levels" / file) << text;
  }
  /// Adds shipped level `number` to the content root under its own file name.
  void AddShippedLevel(int number) {
    std::string text = ShippedLevelText(number);
    ASSERT_FALSE(text.empty()) << "no shipped " << LevelFileName(number);
    AddLevelText(LevelFileName(number), text);
  }

  /// A game over the content root; `store` defaults to a fresh memory store.
  HeadlessGame& MakeGame(uint64_t seed = 7, std::unique_ptr<ISettingsStore> store = nullptr,
                         bool saveSessions = false) {
    game_.reset();
    HeadlessGame::Options o;
    o.contentRoot = dir_.path();
    o.seed = seed;
    o.store = std::move(store);
    o.saveSessions = saveSessions;
    game_ = std::make_unique<HeadlessGame>(std::move(o));
    return *game_;
  }
  /// Makes a game and starts catalogue level `number`.
  /// A level read without the level check, for tests of how the board copes with what the
  /// check refuses (boards below the size limit, unknown pieces, too many colours); call after
  /// MakeGame, so its template names resolve.
  static std::shared_ptr<LevelDesign> UncheckedDesign(const LevelText& level) {
    return ReadLevelText(level.Xml(), "unchecked.xml");
  }

  HeadlessGame& StartLevel(int number = 1, uint64_t seed = 7) {
    auto& g = MakeGame(seed);
    std::string error;
    auto design = g.FindLevel(std::to_string(number), &error);
    EXPECT_TRUE(design) << error;
    if (design) g.Start(*design);
    return g;
  }
  void TearDown() override { game_.reset(); }

  HeadlessGame& game() { return *game_; }
  const std::filesystem::path& root() const { return dir_.path(); }

 private:
  chipfall::testing::TempDir dir_;
  std::unique_ptr<HeadlessGame> game_;
};

}  // namespace chipfall::test

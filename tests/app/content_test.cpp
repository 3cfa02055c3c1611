// Every shipped content file loads: templates, scene configuration, levels and languages.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "app/check_command.h"
#include "app/check_hooks.h"
#include "app/headless_game.h"
#include "level/level_assistant.h"
#include "level/level_catalogue.h"
#include "level/level_design.h"
#include "platform/resources.h"

namespace chipfall {
namespace {

// Loads the shipped content through the check and through headless games, and expects no problems
// from either. The last test compares levels as text: one game writes out its own designs, a
// second provides a shared catalogue, and a third builds from that catalogue on another thread.
TEST(ShippedContent, PassesTheCheckSilently) {
  std::ostringstream out;
  int status = RunCheck({CHIPFALL_SOURCE_CONTENT}, out, DefaultCheckHooks());
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(status, 0);
}

TEST(ShippedContent, EveryLevelLoadsIntoTheCatalogueInNumberOrder) {
  HeadlessGame game({});
  EXPECT_TRUE(game.world().problems().empty()) << game.world().problems().front();
  auto& levels = *LevelAssistant::main;
  EXPECT_TRUE(levels.loadErrors.empty());
  ASSERT_GE(levels.count(), 15);
  // Designs are indexed from 0 and levels numbered from 1, so designs[0] must be level 1, with no
  // gaps or repeats.
  for (int i = 0; i < levels.count(); ++i) EXPECT_EQ(levels.designs[i]->number, i + 1);
}

TEST(ShippedContent, EveryLevelBuildsFromASharedCatalogueAsTheGameReadsIt) {
  std::vector<std::string> own;
  {
    // The block ends this game before the next one is created.
    HeadlessGame game({});
    auto& levels = *LevelAssistant::main;
    for (int n = 1; n <= levels.count(); ++n) own.push_back(WriteLevelText(*levels.GetDesign(n)));
  }
  std::shared_ptr<const LevelCatalogue> shared;
  {
    HeadlessGame::Options o;
    o.shareLevels = true;
    HeadlessGame reader(std::move(o));
    shared = reader.world().levelCatalogue();
  }
  ASSERT_TRUE(shared);
  EXPECT_TRUE(shared->loadErrors.empty());
  // A later game on another thread builds its designs from the shared documents.
  std::vector<std::string> built;
  // The lambda fills built by reference, and the join makes it complete before it is read below.
  std::thread([&] {
    HeadlessGame::Options o;
    o.levels = shared;
    HeadlessGame game(std::move(o));
    auto& levels = *LevelAssistant::main;
    for (int n = 1; n <= levels.count(); ++n) {
      auto design = levels.GetDesign(n);
      // A missing design still adds an entry, so later levels keep their places and the comparison
      // names the right one.
      built.push_back(design ? WriteLevelText(*design) : "level " + std::to_string(n) + ": none");
    }
  }).join();
  ASSERT_EQ(built.size(), own.size());
  for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(built[i], own[i]) << "level " << i + 1;
}

}  // namespace
}  // namespace chipfall

// Every shipped content file loads: templates, scene configuration, levels and languages.
#include <gtest/gtest.h>

#include <sstream>

#include "app/check_command.h"
#include "app/check_hooks.h"
#include "app/headless_game.h"
#include "level/level_assistant.h"
#include "platform/resources.h"

namespace chipfall {
namespace {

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
  for (int i = 0; i < levels.count(); ++i) EXPECT_EQ(levels.designs[i]->number, i + 1);
}

}  // namespace
}  // namespace chipfall

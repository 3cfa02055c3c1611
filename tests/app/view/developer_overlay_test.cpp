// The developer overlay (F1): each command once, shown only where it can work.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/headless_game.h"
#include "app/shot_command.h"
#include "app/view/game_view.h"
#include "platform/canvas.h"
#include "profile/debug_commands.h"

namespace chipfall {
namespace {

/// How often each command's button shows on the overlay over the page reached.
std::map<std::string, int> OverlayCommands(const char* page) {
  HeadlessGame game(HeadlessGame::Options{});
  std::string error;
  // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and cannot
  // be used in a function that returns a map.
  EXPECT_TRUE(ReachPage(game, page, "", &error)) << error;
  GameView view;
  view.SetDeveloperOverlay(true);
  NullCanvas canvas;
  // The button list is read after a draw, and a canvas that shows nothing is enough for that.
  view.Draw(canvas);
  std::map<std::string, int> shown;
  // Searching backwards from position 0 makes rfind a prefix test. The four characters of "dev:"
  // are then cut off, so "dev:Add Coins" counts as "Add Coins", and a command shown twice counts
  // 2.
  for (const Button& b : view.buttons())
    if (b.id.rfind("dev:", 0) == 0) ++shown[b.id.substr(4)];
  return shown;
}

TEST(DeveloperOverlayTest, EachCommandShowsOnceAndOnlyWhereItWorks) {
  const char* levelCommands[] = {"Complete the level", "Fail the level", "Add a bomb"};
  struct Case {
    const char* page;
    bool levelCommandsShown;
  } cases[] = {{"LevelList", false}, {"LevelSelectedPopup", false}, {"Field", true}};
  for (const Case& c : cases) {
    std::map<std::string, int> shown = OverlayCommands(c.page);
    for (auto& [name, count] : shown) EXPECT_EQ(count, 1) << name << " on " << c.page;
    // Map count is only 0 or 1, so this tests presence; the loop above tests how often a button
    // appears.
    for (const char* name : levelCommands)
      EXPECT_EQ(shown.count(name), c.levelCommandsShown ? 1u : 0u) << name << " on " << c.page;
    // The profile's commands work everywhere.
    EXPECT_EQ(shown.count("Add Coins"), 1u) << c.page;
  }
}

TEST(DebugCommandsTest, ACommandIsAvailableWhileItsConditionHolds) {
  // Commands are kept in static state, so leftovers from elsewhere in the process would upset the
  // size check below.
  DebugCommands::Clear();
  bool ready = false;
  int runs = 0;
  DebugCommands::Register("Always", [&] { ++runs; });
  DebugCommands::Register(
      "When ready", [&] { ++runs; }, [&] { return ready; });
  // A command registered without a condition is available at any time, an unknown name never.
  EXPECT_TRUE(DebugCommands::Available("Always"));
  EXPECT_FALSE(DebugCommands::Available("When ready"));
  EXPECT_FALSE(DebugCommands::Available("Missing"));
  // The condition is asked anew at each call, so changing the captured flag is enough.
  ready = true;
  EXPECT_TRUE(DebugCommands::Available("When ready"));
  // Registering a name again replaces its condition too.
  DebugCommands::Register("When ready", [&] { ++runs; });
  // If the old condition had survived, this would make the command unavailable again.
  ready = false;
  EXPECT_TRUE(DebugCommands::Available("When ready"));
  EXPECT_EQ(DebugCommands::All().size(), 2u);
  // The registered lambdas refer to locals of this test, so they must go before it returns.
  DebugCommands::Clear();
  // Asking whether a command is available must not run it.
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace chipfall

// The page registry: drawing order, replacement by name, and every page naming a real panel.
#include "app/view/pages/page_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_game.h"
#include "presentation/ui_assistant.h"

namespace chipfall {
namespace {

// Checks the registry first with hand-made entries, then the game's own registry against the
// panels of a headless game. Names reduces a registry to its page names in stored order, so order
// and replacement show in one comparison.
std::vector<std::string> Names(const PageRegistry& registry) {
  std::vector<std::string> names;
  for (const PageEntry& page : registry.pages()) names.push_back(page.name);
  return names;
}

TEST(PageRegistryTest, PagesKeepTheirOrderAndANameAddedAgainReplacesItInPlace) {
  PageRegistry registry;
  registry.Add({"Below", {}, {}, {}});
  registry.Add({"Middle", {470, 300}, {}, {}});
  registry.Add({"Above", {}, {}, {}});
  // Takes the place of the first "Middle": the order stays as it was, and the height found goes
  // from 300 to 500.
  registry.Add({"Middle", {470, 500}, {}, {}});
  EXPECT_EQ(Names(registry), (std::vector<std::string>{"Below", "Middle", "Above"}));
  ASSERT_NE(registry.Find("Middle"), nullptr);
  EXPECT_EQ(registry.Find("Middle")->shape.height, 500);
  EXPECT_EQ(registry.Find("Missing"), nullptr);
}

TEST(PageRegistryTest, EveryGamePageIsAPanelOfTheSceneAndDraws) {
  HeadlessGame game(HeadlessGame::Options{});
  ASSERT_NE(UIAssistant::main, nullptr);
  // With an empty registry the loop below would pass without checking anything.
  ASSERT_FALSE(Pages().pages().empty());
  for (const PageEntry& page : Pages().pages()) {
    EXPECT_NE(UIAssistant::main->GetPanel(page.name), nullptr) << page.name;
    EXPECT_TRUE(page.draw) << page.name;
  }
}

}  // namespace
}  // namespace chipfall

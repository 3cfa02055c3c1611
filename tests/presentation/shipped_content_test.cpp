// The shipped scene configuration and language files load cleanly and hold what the game asks.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/item_id.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "presentation/localization_assistant.h"
#include "presentation/scene_config.h"
#include "presentation/ui_assistant.h"
#include "presentation_fixture.h"

namespace chipfall {
namespace {

// Loads the real content folder instead of made-up XML and checks that the names looked up by code
// exist there. The "pages" resource configures the audio, UIAssistant loads its pages and panels,
// and LocalizationAssistant its languages and phrases. SetUp swaps the resource root and TearDown
// restores it.
class ShippedPresentationContent : public test::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    oldRoot = Resources::SetRoot(std::filesystem::path(CHIPFALL_TEST_DIR) / ".." / "content");
  }
  void TearDown() override {
    Resources::SetRoot(oldRoot);
    PresentationTest::TearDown();
  }
  std::filesystem::path oldRoot;
};

TEST_F(ShippedPresentationContent, PagesLoadWithTheNamesAndTagsTheGameUses) {
  UIAssistant ui;
  AudioAssistant audio;
  LocalizationAssistant loc;
  // The list is built before the loop starts, so all three loaders have run by the first check.
  for (auto errors : {ui.LoadScene(),
                      ConfigureFromSceneResource("pages", "AudioAssistant",
                                                 [&](Config& c) { audio.Configure(c); }),
                      loc.LoadScene()}) {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
  for (const char* name :
       {"LevelList", "LevelSelectedPopup", "NotEnoughLifes", "MoreLevels", "Loading", "Field",
        "Pause", "TargetIsReached", "YouWin", "YouLose", "BoostersMenu", "Store", "PigInAPoke"})
    EXPECT_NE(ui.GetPage(name), nullptr) << name;
  ASSERT_NE(ui.GetPanel("Loading"), nullptr);
  EXPECT_TRUE(ui.GetPage("Field")->HasTag("SOUNDTRACK"));
  EXPECT_EQ(ui.GetPage("LevelList")->soundtrack, "Map");
  for (const char* name : {"LevelList", "YouWin", "YouLose"})
    EXPECT_TRUE(ui.GetPage(name)->HasTag("SAVE")) << name;
  const auto* pause = ui.GetPage("Pause");
  EXPECT_TRUE(pause->setTimeScale);
  EXPECT_FLOAT_EQ(pause->timeScale, 0.0f);
  ASSERT_NE(ui.GetDefaultPage(), nullptr);
  EXPECT_EQ(ui.GetDefaultPage()->name, "LevelList");
  EXPECT_EQ(loc.languages.front(), "English");
}

TEST_F(ShippedPresentationContent, EnglishHasTheKeysTheGameAsksFor) {
  LogCapture log;
  LocalizationAssistant loc;
  loc.Start();
  // A missing file is not logged as an error, so the key checks below are needed as well.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
  std::vector<std::string> keys{"notifications/lives-title", "notifications/lives-message",
                                "notifications/i-miss-you-title", "store/watch"};
  for (int i = 1; i <= 3; ++i)
    keys.push_back("notifications/i-miss-you-message" + std::to_string(i));
  // Built from allItemIDs, so a new item kind needs its own "id/" phrase before this passes.
  for (ItemID id : allItemIDs) keys.push_back("id/" + std::string(ItemIDName(id)));
  for (const std::string& key : keys) {
    // Uses count because the index operator would add a missing key.
    EXPECT_EQ(loc.phrases.count(key), 1u) << key;
  }
}

}  // namespace
}  // namespace chipfall

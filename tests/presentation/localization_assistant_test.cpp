// Texts by key: lookup, language files, the stored language and broken files.
#include "presentation/localization_assistant.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "platform/temp_dir.h"
#include "presentation_fixture.h"

namespace chipfall {
namespace {

// Runs LocalizationAssistant on language files written into a temporary resource root. Start picks
// the language from the settings and loads it, while LearnLanguage stores a new choice and loads
// that; both fill the phrases table that lookups read. SetUp points Resources at the temporary
// folder before anything is loaded, and TearDown puts the old root back.
class LocalizationTest : public test::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    oldRoot = Resources::SetRoot(dir.path());
    std::filesystem::create_directories(dir / "Languages");
    Write("English", R"(<language>
  <phrase key="ui/play" text="Play"/>
  <phrase key="ui/quit" text="Quit"/>
</language>)");
    Write("Pirate", R"(<language><phrase key="ui/play" text="Set sail"/></language>)");
    loc.languages = {"English", "Pirate"};
  }
  void TearDown() override {
    Resources::SetRoot(oldRoot);
    PresentationTest::TearDown();
  }
  void Write(const std::string& language, const std::string& text) {
    std::ofstream(dir / "Languages" / (language + ".xml")) << text;
  }

  testing::TempDir dir{"chipfall-lang"};
  std::filesystem::path oldRoot;
  LocalizationAssistant loc;
};

TEST_F(LocalizationTest, KeyWithoutPhraseReturnsItselfAndIsEntered) {
  loc.Start();
  EXPECT_EQ(loc["ui/play"], "Play");
  EXPECT_EQ(loc["level/42/hint"], "level/42/hint");
  // A failed lookup adds the key to the table, so reading a text can change phrases.
  EXPECT_EQ(loc.phrases.count("level/42/hint"), 1u);
  EXPECT_EQ(LocalizationAssistant::Text("ui/quit"), "Quit");
}

TEST_F(LocalizationTest, StartUsesTheStoredLanguageOnlyWhenSupported) {
  struct Case {
    const char* stored;
    const char* expected;
  };
  // A stored name counts only if it is in languages, so a path ends up as English just as an
  // unknown language does.
  for (Case c : {Case{nullptr, "English"}, Case{"Pirate", "Pirate"},
                 Case{"../../etc/passwd", "English"}, Case{"Klingon", "English"}}) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    // Drops the settings of the case before.
    Settings::SetMain(nullptr);
    if (c.stored) Settings::main().Set("Language", c.stored);
    LogCapture log;
    loc.Start();
    EXPECT_EQ(loc.language, c.expected);
  }
}

TEST_F(LocalizationTest, LearnLanguageStoresTheChoiceAndLoadsIt) {
  loc.Start();
  loc.LearnLanguage("Pirate");
  EXPECT_EQ(Settings::main().Get("Language"), "Pirate");
  EXPECT_EQ(loc["ui/play"], "Set sail");
  // Pirate lacks this key, and the English phrase loaded earlier does not stand in for it.
  EXPECT_EQ(loc["ui/quit"], "ui/quit");  // the old table is gone
}

TEST_F(LocalizationTest, MissingOrEmptyFileGivesAnEmptyTable) {
  Write("Empty", "");
  loc.languages = {"Empty", "Missing"};
  for (const char* language : {"Empty", "Missing"}) {
    LogCapture log;
    loc.LearnLanguage(language);
    EXPECT_TRUE(loc.phrases.empty());
    // An empty file is no well-formed document, yet it is treated like a missing one and not as an
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  }
}

TEST_F(LocalizationTest, MalformedFileLogsFileAndLineAndLeavesTheTableEmpty) {
  Write(
      "Broken",
      "<language>\n  <phrase key=\"a\" text=\"A\"/>\n  <phrase key=\"b\" text=\"B\">\n</language>");
  LogCapture log;
  loc.LearnLanguage("Broken");
  // The phrase for "a" comes before the damage and is still not kept: a broken file gives no
  // partial table.
  EXPECT_TRUE(loc.phrases.empty());
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("Broken.xml:4", LogLevel::Error)) << log.entries().front().message;
}

TEST_F(LocalizationTest, PhraseWithoutTextIsSkippedWithAWarning) {
  Write("Short",
        "<language>\n<phrase key=\"a\"/>\n<phrase k=\"b\" t=\"B\"/>\n<other x=\"c\" "
        "y=\"C\"/>\n</language>");
  LogCapture log;
  loc.LearnLanguage("Short");
  // Only the second element gives an entry: k and t work in place of key and text, and "other" is
  // not a phrase. The size is checked before the lookup, which could add an entry itself.
  EXPECT_EQ(loc.phrases.size(), 1u);
  EXPECT_EQ(loc["b"], "B");
  EXPECT_TRUE(log.Contains("Short.xml:2", LogLevel::Warning));
}

}  // namespace
}  // namespace chipfall

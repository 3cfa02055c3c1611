// Pages and panels: the running-clip count, page changes, frozen panels and the history.
#include "presentation/ui_assistant.h"

#include <gtest/gtest.h>

#include "framework/xml_config.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/xml.h"
#include "presentation_fixture.h"

namespace chipfall {
namespace {

// Runs UIAssistant over a small scene and checks page changes, panel visibility, history and side
// effects. ShowPage shows and hides panels, and their clips raise the shared CPanel::uiAnimation
// count. While that count is above zero a further page request is ignored, so tests step frames
// until it is back at zero, or ask for an immediate change that starts no clips. The last test
// configures a faulty scene instead.
constexpr const char* kScene = R"(<scene><UIAssistant>
  <panel name="Map" show="0.25" hide="0.2"/>
  <panel name="Popup" show="0.25" hide="0.2"/>
  <panel name="Field" show="0.5" hide="0.2"/>
  <panel name="Loading" show="0.3" hide="0.3"/>
  <panel name="Bar" show="0" hide="0"/>
  <page name="LevelList" panels="Map,Bar" soundtrack="Map" tags="SAVE" default="1"/>
  <page name="LevelSelectedPopup" panels="Map,Bar,Popup"/>
  <page name="Field" panels="Field" tags="SOUNDTRACK" setTimeScale="1" timeScale="1"/>
  <page name="Pause" panels="Field,Popup" setTimeScale="1" timeScale="0"/>
  <page name="Store" panels="Popup" ignoring="Map,Field"/>
</UIAssistant></scene>)";

class UIAssistantTest : public test::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    audio.SetBackend(&sound);
    // The document is local to SetUp, so the configured assistant must not depend on it
    // afterwards.
    XmlDocument doc = LoadXmlText(kScene, "scene.xml");
    std::vector<std::string> errors;
    XmlConfigReader reader(doc.doc.document_element().child("UIAssistant"), doc, "UIAssistant",
                           errors);
    ui.Configure(reader);
    reader.Finish();
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  /// Shows a page and lets its clips run out.
  void Settle(const char* page) {
    ui.ShowPage(page);
    FrameLoop::RunUntil([] { return CPanel::uiAnimation() == 0; }, 600);
  }
  std::string Current() const {
    auto* p = ui.GetCurrentPage();
    return p ? p->name : "";
  }

  // Declared first so that it is destroyed last, after the assistant that was given its address.
  NullAudio sound;
  AudioAssistant audio;
  UIAssistant ui;
};

TEST_F(UIAssistantTest, PageAskedForWhileAShowClipRunsIsIgnoredThenShownAfterIt) {
  ui.ShowPage("LevelList");
  EXPECT_EQ(CPanel::uiAnimation(), 1);  // Map animates; Bar has no clip length
  ui.ShowPage("LevelSelectedPopup");
  EXPECT_EQ(Current(), "LevelList");
  EXPECT_FALSE(ui.IsPanelVisible("Popup"));
  Frames(15);  // Map's 0.25 s show clip has run out
  EXPECT_EQ(CPanel::uiAnimation(), 0);
  ui.ShowPage("LevelSelectedPopup");
  EXPECT_EQ(Current(), "LevelSelectedPopup");
  EXPECT_TRUE(ui.IsPanelVisible("Popup"));
}

TEST_F(UIAssistantTest, RunningClipCountFallsAsFramesPassEvenWhenPaused) {
  Settle("LevelList");
  GameTime::SetTimeScale(0);
  ui.ShowPage("Field");  // Field shows (0.5 s), Map and Bar hide (0.2 s, 0 s)
  EXPECT_EQ(CPanel::uiAnimation(), 2);
  // 12 frames are the 0.2 s of Map's hide clip. With the 18 below they make 30 frames, the 0.5 s
  // of Field's show clip.
  Frames(12);
  EXPECT_EQ(CPanel::uiAnimation(), 1);
  Frames(18);
  EXPECT_EQ(CPanel::uiAnimation(), 0);
}

TEST_F(UIAssistantTest, HiddenPanelStaysVisibleUntilItsHideClipEnds) {
  Settle("LevelList");
  ui.ShowPage("Field");
  EXPECT_TRUE(ui.IsPanelVisible("Map"));
  // The two flags part during a hide: shown drops at once, while visible holds until the clip has
  // ended.
  EXPECT_FALSE(ui.GetPanel("Map")->shown());
  EXPECT_FALSE(ui.IsPanelVisible("Bar"));  // no hide clip: gone at once
  Frames(12);
  EXPECT_FALSE(ui.IsPanelVisible("Map"));
  EXPECT_TRUE(ui.IsPanelVisible("Field"));
}

TEST_F(UIAssistantTest, ImmediateChangesSkipTheClips) {
  ui.ShowPage("LevelList", true);
  EXPECT_EQ(CPanel::uiAnimation(), 0);
  ui.ShowPage("Field", true);
  EXPECT_FALSE(ui.IsPanelVisible("Map"));
  EXPECT_TRUE(ui.IsPanelVisible("Field"));
}

TEST_F(UIAssistantTest, FrozenAndIgnoredPanelsStayAcrossPageChanges) {
  Settle("LevelList");
  ui.SetPanelVisible("Loading", true);
  ui.FreezPanel("Loading", true);
  // 18 frames are Loading's 0.3 s show clip. Without them the count would still be above zero and
  // the next page would be ignored.
  Frames(18);
  Settle("Field");
  EXPECT_TRUE(ui.IsPanelVisible("Loading"));
  Settle("Store");  // ignores Field, hides nothing it ignores
  EXPECT_TRUE(ui.IsPanelVisible("Field"));
  // Store does not list Loading as ignored; it stays because it is frozen, which also keeps it
  // through HideAll.
  EXPECT_TRUE(ui.IsPanelVisible("Loading"));
  ui.HideAll(true);
  EXPECT_TRUE(ui.IsPanelVisible("Loading"));
  ui.FreezPanel("Loading", false);
  ui.SetPanelVisible("Loading", false);
  // One running clip shows that the hide is accepted now that the panel is no longer frozen.
  EXPECT_EQ(CPanel::uiAnimation(), 1);
  Frames(18);
  EXPECT_FALSE(ui.IsPanelVisible("Loading"));
}

TEST_F(UIAssistantTest, PanelAlreadyInTheAskedStateIsLeftAlone) {
  Settle("LevelList");
  ui.SetPanelVisible("Map", true);
  // A second show clip would have raised the count to 1.
  EXPECT_EQ(CPanel::uiAnimation(), 0);
  Settle("LevelSelectedPopup");  // Map stays shown: no new show clip
  EXPECT_TRUE(ui.GetPanel("Map")->visible());
}

TEST_F(UIAssistantTest, ShowingAPageNotifiesRecordsPlaysMusicAndSetsTheTimeScale) {
  std::vector<std::string> seen;
  UIAssistant::onShowPage.Add([&](const UIAssistant::Page& p) { seen.push_back(p.name); });
  Settle("LevelList");
  EXPECT_EQ(sound.CurrentMusic(), "Map");
  const AnalyticsRecord* r = Analytics::Last("Show Page");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->keys, std::vector<std::string>{"Page Name:LevelList"});

  Settle("Field");  // soundtrack "-": the music stays
  EXPECT_EQ(sound.musicRequests().size(), 1u);
  ui.ShowPage("Pause");
  EXPECT_FLOAT_EQ(GameTime::timeScale(), 0.0f);
  // This is also twice Popup's 0.25 s show clip, so the count is back at zero and the return to
  // Field is not ignored.
  Frames(30);  // the pause page's clips run on unscaled time
  Settle("Field");
  EXPECT_FLOAT_EQ(GameTime::timeScale(), 1.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"LevelList", "Field", "Pause", "Field"}));
}

TEST_F(UIAssistantTest, IgnoredRequestLeavesNoTrace) {
  int notices = 0;
  UIAssistant::onShowPage.Add([&](const UIAssistant::Page&) { ++notices; });
  ui.ShowPage("LevelList");
  // Map's show clip is still running, so this request is dropped before it can notify, enter the
  // history or set the time scale to 0.
  ui.ShowPage("Pause");
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(ui.history.size(), 1u);
  EXPECT_FLOAT_EQ(GameTime::timeScale(), 1.0f);
}

TEST_F(UIAssistantTest, HistoryHasNoRepeatsAndKeepsTheLatestHundred) {
  ui.ShowPage("LevelList", true);
  ui.ShowPage("LevelList", true);
  // Only a direct repeat is left out; the alternating pages below each get an entry.
  EXPECT_EQ(ui.history.size(), 1u);
  for (int i = 0; i < 120; ++i) ui.ShowPage(i % 2 ? "LevelList" : "Field", true);
  ASSERT_EQ(ui.history.size(), UIAssistant::kHistoryLimit);
  EXPECT_EQ(ui.history.back(), "LevelList");
  // 121 entries were made, so the oldest 21 are gone: the first LevelList and the loop's rounds 0
  // to 19. Round 20 is even, hence Field.
  EXPECT_EQ(ui.history.front(), "Field");
}

TEST_F(UIAssistantTest, PreviousPageAndDefaultPage) {
  ASSERT_NE(ui.GetDefaultPage(), nullptr);
  EXPECT_EQ(ui.GetDefaultPage()->name, "LevelList");
  EXPECT_EQ(ui.GetCurrentPage(), nullptr);
  ui.ShowPreviousPage();  // nothing to go back to
  EXPECT_TRUE(ui.history.empty());
  ui.ShowPage("LevelList", true);
  ui.ShowPage("LevelSelectedPopup", true);
  ui.ShowPreviousPage();
  EXPECT_EQ(Current(), "LevelList");
  // Going back removes the page that was left and does not enter LevelList a second time, so two
  // entries become one.
  EXPECT_EQ(ui.history.size(), 1u);
  // Asks for shown and not visible, because this change is not immediate and Popup's hide clip is
  // still running.
  EXPECT_FALSE(ui.GetPanel("Popup")->shown());
}

TEST_F(UIAssistantTest, UnknownPageIsLoggedAndChangesNothing) {
  LogCapture log;
  // Settled first, so that a running clip cannot be the reason the next request changes nothing.
  Settle("LevelList");
  ui.ShowPage("NoSuchPage");
  EXPECT_EQ(Current(), "LevelList");
  EXPECT_TRUE(log.Contains("NoSuchPage", LogLevel::Warning));
}

TEST(UIAssistantConfig, ReportsUnknownPanelsAndRepeatedNames) {
  XmlDocument doc = LoadXmlText(
      "<scene><UIAssistant>\n"
      "  <panel name=\"A\"/>\n"
      "  <panel name=\"A\"/>\n"
      "  <page name=\"P\" panels=\"A,Nope\"/>\n"
      "  <page name=\"P\"/>\n"
      "  <page name=\"Q\" timeScale=\"fast\"/>\n"
      "</UIAssistant></scene>",
      "bad.xml");
  std::vector<std::string> errors;
  XmlConfigReader reader(doc.doc.document_element().child("UIAssistant"), doc, "UIAssistant",
                         errors);
  UIAssistant ui;
  ui.Configure(reader);
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("bad.xml:3"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"Nope\""), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("bad.xml:5"), std::string::npos) << errors[2];
  EXPECT_NE(errors[3].find("bad.xml:6"), std::string::npos) << errors[3];
  EXPECT_EQ(ui.panels.size(), 1u);
  // P and Q are kept despite their faulty attributes; only the repeated names are left out.
  EXPECT_EQ(ui.pages.size(), 2u);
}

}  // namespace
}  // namespace chipfall

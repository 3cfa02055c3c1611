// Level ranges of the map's locations, button states and stars, the focus level, and the
// shipped map configuration.
#include "meta/level_map_assistant.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/xml_config.h"
#include "map_fixture.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/xml.h"
#include "presentation/scene_config.h"

namespace chipfall {
namespace {

using test::MapTest;

// The numbering runs on from one template to the next: a location starts one past the previous
// location's last level, and its last level is first + count - 1. With 10, 15 and 20 buttons this
// gives 1-10, 11-25 and 26-45. The ranges come from the button counts alone, so they reach 45
// although the fixture's catalogue holds just 18 designs.
TEST_F(MapTest, TemplatesNumberTheirLevelsInOrder) {
  SetTemplates({10, 15, 20});
  ASSERT_EQ(map.locationsInfo.size(), 3u);
  struct Range {
    int first, last;
  };
  const Range expected[] = {{1, 10}, {11, 25}, {26, 45}};
  for (int i = 0; i < 3; ++i) {
    const MapLocationInfo& info = map.locationsInfo[static_cast<size_t>(i)];
    EXPECT_EQ(info.order, i);
    // The table points into the template vector itself, so changing that vector means building the
    // table again before the pointers are used.
    EXPECT_EQ(info.template_, &map.locationTemplates[static_cast<size_t>(i)]);
    EXPECT_EQ(info.firstLevel, expected[i].first) << i;
    EXPECT_EQ(info.lastLevel, expected[i].last) << i;
    EXPECT_EQ(info.levelCount, expected[i].last - expected[i].first + 1);
  }
  EXPECT_EQ(map.mapLevelCount(), 45);
}

// An empty table is the one case here that gives null. Once locations exist, a level below 1 falls
// to the first and a level above 45 to the last, while 10/11 and 25/26 check both sides of each
// border.
TEST_F(MapTest, LevelFindsItsLocationAndLevelsOffTheMapTakeTheEnds) {
  EXPECT_EQ(map.InfoByLevel(1), nullptr);  // no locations at all
  SetTemplates({10, 15, 20});
  const struct {
    int level;
    int order;
  } cases[] = {{12, 1}, {1, 0}, {10, 0}, {11, 1}, {25, 1}, {26, 2},
               {45, 2}, {0, 0}, {-3, 0}, {46, 2}, {999, 2}};
  for (auto c : cases) {
    // Asserted because the next line dereferences the pointer.
    ASSERT_NE(map.InfoByLevel(c.level), nullptr) << c.level;
    EXPECT_EQ(map.InfoByLevel(c.level)->order, c.order) << c.level;
  }
}

// A level is won when its best score is above 0, current when it is unscored and is level 1 or
// follows a won level, and locked otherwise. With 1 to 7 won, 8 is current and 9 stays locked
// behind it.
TEST_F(MapTest, ButtonStatesFollowTheScores) {
  SetTemplates({10, 15});
  EXPECT_EQ(map.StateOf(1), LevelButtonState::Current);  // never locked, current while unscored
  EXPECT_EQ(map.StateOf(2), LevelButtonState::Locked);
  WinUpTo(7);
  EXPECT_EQ(map.StateOf(1), LevelButtonState::Won);
  EXPECT_EQ(map.StateOf(7), LevelButtonState::Won);
  EXPECT_EQ(map.StateOf(8), LevelButtonState::Current);
  EXPECT_EQ(map.StateOf(9), LevelButtonState::Locked);
  // A score of 0 is not a win.
  scores[8] = 0;
  EXPECT_EQ(map.StateOf(9), LevelButtonState::Locked);
  // Without a profile hooked up nothing is won and only level 1 is open.
  map.bestScoreOf = nullptr;
  // The wins are still in `scores`, but the map reaches them through `bestScoreOf`, so level 2
  // locks again at once.
  EXPECT_EQ(map.StateOf(1), LevelButtonState::Current);
  EXPECT_EQ(map.StateOf(2), LevelButtonState::Locked);
}

TEST_F(MapTest, StarsCountTheThresholdsTheBestScoreReaches) {
  // As on the win page: a best score equal to a threshold earns its star.
  SetTemplates({10});
  // The pairs sit on either side of the fixture's thresholds: 99 earns nothing and 100 one star,
  // 299 two stars and 300 three.
  const struct {
    int score, stars;
  } cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {5000, 3}};
  for (auto c : cases) {
    scores[3] = c.score;
    EXPECT_EQ(map.StarsOf(3), c.stars) << c.score;
  }
  // There are 18 designs, so level 40 has no thresholds to reach and even 999 points earn no star.
  scores[40] = 999;  // beyond the catalogue
  EXPECT_EQ(map.StarsOf(40), 0);
}

// The templates offer 10 + 12 = 22 buttons for 18 designs, which leaves 19 to 22 without a level.
TEST_F(MapTest, ButtonsPastTheCatalogueAreComingSoon) {
  SetTemplates({10, 12});
  EXPECT_FALSE(map.IsComingSoon(18));
  EXPECT_TRUE(map.IsComingSoon(19));
  LevelButton b;
  // Winning 18 would otherwise open 19, so the flag must come from the catalogue and not from the
  // scores.
  WinUpTo(18);
  b.Initialize(19, map);
  EXPECT_TRUE(b.comingSoon);
  EXPECT_EQ(b.label, "19");
  EXPECT_TRUE(b.visible);
}

// The focus is taken in order from the selected design, the `currentLevel` callback and the first
// unscored level.
TEST_F(MapTest, FocusIsTheSelectedDesignElseTheCurrentLevelWithinTheCatalogue) {
  SetTemplates({10, 15, 20});
  EXPECT_EQ(map.FocusLevel(), 1);
  WinUpTo(6);
  EXPECT_EQ(map.FocusLevel(), 7);  // the first level without a score
  map.currentLevel = [] { return 9; };
  EXPECT_EQ(map.FocusLevel(), 9);
  LevelDesign::selected = levels.GetDesign(4);
  EXPECT_EQ(map.FocusLevel(), 4);
  LevelDesign::selected = nullptr;
  // Level 30 has a place on the map, which runs to 45, but no design, so the focus drops to 18.
  map.currentLevel = [] { return 30; };
  EXPECT_EQ(map.FocusLevel(), 18);  // not beyond the last level of the catalogue
}

TEST_F(MapTest, PressSelectsOpenLevelsOnly) {
  SetTemplates({10});
  WinUpTo(2);
  LevelButton open, locked;
  open.Initialize(3, map);
  locked.Initialize(5, map);
  // The locked button is clicked first, while the selection is still the null left by the fixture;
  // after a successful click this check could not tell a refused press from an accepted one.
  locked.OnClick();
  EXPECT_EQ(LevelDesign::selected, nullptr);
  open.OnClick();
  ASSERT_NE(LevelDesign::selected, nullptr);
  EXPECT_EQ(LevelDesign::selected->number, 3);
}

// The table is rebuilt after configuring because level ranges derive from the templates just read.
// The name "map.xml" is what reported problems carry as their file.
std::vector<std::string> Read(LevelMapAssistant& map, const std::string& xml) {
  XmlDocument doc = LoadXmlText(xml, "map.xml");
  auto errors = ConfigureFromScene(doc, "LevelMapAssistant", [&](Config& c) { map.Configure(c); });
  map.BuildLocationTable();
  return errors;
}

TEST_F(MapTest, ConfigurationReadsLocationsAndReportsBadOnes) {
  auto errors = Read(map, R"(<scene>
  <LevelMapAssistant mapSize="12" friction="8" spawnOffset="3">
    <location name="A" buttons="2" height="6" color1="#102030" color2="#FFFFFF80" scenery="coast">
      <previousConnector x="4" y="0"/>
      <button x="3" y="1.5"/>
      <button x="7" y="4"/>
      <nextConnector x="6" y="6"/>
    </location>
    <location name="B" buttons="3" height="9"/>
  </LevelMapAssistant>
</scene>)");
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FLOAT_EQ(map.mapSize, 12.0f);
  EXPECT_FLOAT_EQ(map.friction, 8.0f);
  EXPECT_FLOAT_EQ(map.spawnOffset, 3.0f);
  ASSERT_EQ(map.locationTemplates.size(), 2u);
  const MapLocationTemplate& a = map.locationTemplates[0];
  EXPECT_EQ(a.scenery, MapScenery::Coast);
  // The second hex pair is green: 0x20 is 32, so about 0.125 after dividing by 255.
  EXPECT_NEAR(a.color1.g, 0x20 / 255.0f, 1e-6);
  EXPECT_NEAR(a.color2.a, 0x80 / 255.0f, 1e-6);
  EXPECT_EQ(a.buttonPositions.size(), 2u);
  EXPECT_EQ(a.nextConnector, (float2{6, 6}));
  EXPECT_EQ(map.locationTemplates[1].nextConnector.y, 9.0f);  // default: top edge
  // A takes levels 1-2 and B 3-5. B lists no button positions and still passes; a partial list, as
  // in the first bad case below, is an error.
  EXPECT_EQ(map.locationsInfo[1].lastLevel, 5);

  const struct {
    const char* location;
    const char* message;
  } bad[] = {
      {R"(<location name="X" buttons="3"><button x="1" y="1"/></location>)", "declares 3 buttons"},
      {R"(<location name="X" color1="green"/>)", "is not a colour"},
      {R"(<location name="X" scenery="lagoon"/>)", "lagoon"},
      {R"(<location buttons="1"/>)", "needs a name"},
      {R"(<location name="X" height="0"/>)", "\"height\""},
      {R"(<location name="X" height="5"><nextConnector x="5" y="-1"/></location>)",
       "next connector"},
      {R"(<location name="X" colour="#000000"/>)", "unknown setting \"colour\""},
  };
  for (auto c : bad) {
    // A fresh map for each case keeps one bad location from affecting the next.
    LevelMapAssistant probe;
    auto found = Read(probe, std::string("<scene><LevelMapAssistant>") + c.location +
                                 "</LevelMapAssistant></scene>");
    ASSERT_FALSE(found.empty()) << c.location;
    EXPECT_NE(found.front().find(c.message), std::string::npos) << found.front();
    EXPECT_NE(found.front().find("map.xml:1"), std::string::npos) << found.front();
  }
}

TEST_F(MapTest, ShippedMapLoadsCleanly) {
  // The root is shared state, so it is put back right after loading, before any assertion can
  // leave the test.
  auto old = Resources::SetRoot(std::filesystem::path(CHIPFALL_TEST_DIR) / ".." / "content");
  auto errors = map.LoadScene();
  Resources::SetRoot(old);
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(map.locationTemplates.size(), 8u);
  EXPECT_EQ(map.mapLevelCount(), 130);
  for (const MapLocationTemplate& t : map.locationTemplates) {
    EXPECT_EQ(static_cast<int>(t.buttonPositions.size()), t.buttons) << t.name;
    for (float2 p : t.buttonPositions) {
      EXPECT_GT(p.x, 0.5f) << t.name;
      EXPECT_LT(p.x, map.mapSize - 0.5f) << t.name;
      EXPECT_GT(p.y, 0.0f) << t.name;
      EXPECT_LT(p.y, t.height) << t.name;
    }
  }
  // The path joins up: each location leaves where the next one arrives.
  for (size_t i = 0; i + 1 < map.locationTemplates.size(); ++i)
    EXPECT_FLOAT_EQ(map.locationTemplates[i].nextConnector.x,
                    map.locationTemplates[i + 1].previousConnector.x);
}

}  // namespace
}  // namespace chipfall

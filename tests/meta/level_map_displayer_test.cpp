// The scrolling map: opening on the focus level, live locations around the screen, inertia,
// and the ends of the map.
#include "meta/level_map_displayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "map_fixture.h"
#include "platform/log.h"

namespace chipfall {
namespace {

/// A phone-shaped view 540 × 960 pixels: with a map 10 units wide the camera's half height is
/// 8.9 units.
class DisplayerTest : public test::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    SetTemplates({10, 15, 20});
    map.friction = 10.0f;
    map.spawnOffset = 3.0f;
  }
  LevelMapDisplayer& Open() {
    displayer = std::make_unique<LevelMapDisplayer>(map);
    displayer->Open(540, 960);
    return *displayer;
  }
  float ScreenY(int level) {
    float2 world;
    EXPECT_NE(displayer->FindButton(level, &world), nullptr) << level;
    return world.y;
  }
  float BottomEnd() {
    return displayer->WorldOf(displayer->locationsList.at(0)->previousLocationConnector).y;
  }
  float TopEnd() {
    return displayer->WorldOf(displayer->locationsList.at(2)->nextLocationConnector).y;
  }
  std::unique_ptr<LevelMapDisplayer> displayer;
};

TEST_F(DisplayerTest, OpensOnTheSelectedLevelEvenWhenLaterOnesAreWon) {
  WinUpTo(16);
  LevelDesign::selected = levels.GetDesign(12);
  LevelMapDisplayer& d = Open();
  EXPECT_TRUE(d.locationsList.count(1));  // level 12 lives in the second location
  EXPECT_NEAR(ScreenY(12), d.camera.center.y, 1e-4);
  EXPECT_FLOAT_EQ(d.camera.size, 10.0f * 960 * 0.5f / 540);
  EXPECT_FLOAT_EQ(d.camSizeMin, 3.5f);
}

TEST_F(DisplayerTest, OpensOnTheCurrentLevelWithButtonsInTheirStates) {
  WinUpTo(13);
  LevelMapDisplayer& d = Open();
  EXPECT_NEAR(ScreenY(14), d.camera.center.y, 1e-4);
  EXPECT_EQ(d.FindButton(13)->state, LevelButtonState::Won);
  EXPECT_EQ(d.FindButton(14)->state, LevelButtonState::Current);
  EXPECT_EQ(d.FindButton(15)->state, LevelButtonState::Locked);
  // Winning the current level shows on the next refresh of the counters.
  scores[14] = 150;
  ItemCounter::RefreshAll();
  EXPECT_EQ(d.FindButton(14)->state, LevelButtonState::Won);
  EXPECT_EQ(d.FindButton(14)->stars, 1);
  EXPECT_EQ(d.FindButton(15)->state, LevelButtonState::Current);
}

TEST_F(DisplayerTest, TheFirstLevelsKeepTheMapsBottomOnTheScreenEdge) {
  LevelMapDisplayer& d = Open();  // level 1 is near the bottom of the map
  EXPECT_FLOAT_EQ(BottomEnd(), d.camera.bottom());
  EXPECT_LT(ScreenY(1), d.camera.center.y);
}

TEST_F(DisplayerTest, NeighboursAreMadeNearTheScreenAndDroppedFarFromIt) {
  WinUpTo(17);
  LevelMapDisplayer& d = Open();  // level 18: in the middle of the second location
  ASSERT_EQ(d.locationsList.size(), 1u);
  EXPECT_EQ(d.waypoints.size(), 17u);  // two connectors and fifteen buttons
  // Scrolling down towards the first location makes it and joins it below.
  d.Move({0, 12});
  ASSERT_TRUE(d.locationsList.count(0));
  MapLocation& first = *d.locationsList.at(0);
  MapLocation& second = *d.locationsList.at(1);
  EXPECT_EQ(first.nextLocation, &second);
  EXPECT_EQ(second.previousLocation, &first);
  EXPECT_EQ(first.nextLocationConnector, second.previousLocationConnector);
  EXPECT_EQ(first.name, "Location0");
  EXPECT_EQ(first.levelButtons().size(), 10u);
  EXPECT_EQ(first.levelButtons().front().level, 1);
  // Far up the map, the first locations go.
  for (int i = 0; i < 6; ++i) d.Move({0, -5});
  EXPECT_FALSE(d.locationsList.count(0));
  EXPECT_TRUE(d.locationsList.count(2));
  for (auto& [order, location] : d.locationsList) EXPECT_EQ(location->order, order);
}

TEST_F(DisplayerTest, InertiaDecaysByFrictionPerSecond) {
  LevelDesign::selected = levels.GetDesign(17);
  LevelMapDisplayer& d = Open();
  d.inertion = {0, 4.0f};  // 4 units/s, friction 10 units/s²: stops after 0.4 s
  float start = d.contentPosition.y;
  d.Update(0.1f);
  EXPECT_NEAR(d.inertion.y, 3.0f, 1e-5);
  EXPECT_NEAR(d.contentPosition.y - start, 0.4f, 1e-5);
  for (int i = 0; i < 3; ++i) d.Update(0.1f);
  EXPECT_EQ(d.inertion.y, 0.0f);
  EXPECT_NEAR(d.contentPosition.y - start, 0.4f + 0.3f + 0.2f + 0.1f, 1e-4);
  d.Update(0.1f);
  EXPECT_NEAR(d.contentPosition.y - start, 1.0f, 1e-4);
  // No coasting while a drag holds the map.
  d.inertion = {0, 4.0f};
  d.BeginDrag();
  EXPECT_EQ(d.inertion.y, 0.0f);
  d.inertion = {0, 4.0f};
  d.Update(0.1f);
  EXPECT_EQ(d.inertion.y, 4.0f);
}

TEST_F(DisplayerTest, EndsCutTheMoveAndStopTheInertia) {
  LevelMapDisplayer& d = Open();
  // Flung upwards past the bottom end: the connector stops on the bottom edge.
  d.inertion = {0, 30.0f};
  d.Update(0.1f);
  EXPECT_FLOAT_EQ(BottomEnd(), d.camera.bottom());
  EXPECT_EQ(d.inertion.y, 0.0f);
  // Downwards is free.
  EXPECT_NEAR(d.Move({0, -1}).y, -1.0f, 1e-5);
  // A drag far down the map ends with the last location's top on the top edge.
  d.BeginDrag();
  for (int i = 0; i < 200; ++i) d.DragBy({0, 120}, 1.0f / 60);
  ASSERT_TRUE(d.locationsList.count(2));
  EXPECT_FLOAT_EQ(TopEnd(), d.camera.top());
  EXPECT_EQ(d.inertion.y, 0.0f);
  d.EndDrag();
  d.inertion = {0, -20.0f};
  d.Update(0.1f);
  EXPECT_FLOAT_EQ(TopEnd(), d.camera.top());
  EXPECT_EQ(d.inertion.y, 0.0f);
}

TEST_F(DisplayerTest, DragFollowsThePointerAndLeavesItsVelocity) {
  LevelDesign::selected = levels.GetDesign(17);
  LevelMapDisplayer& d = Open();
  float ppu = d.camera.pixelsPerUnit();
  float start = d.contentPosition.y;
  d.BeginDrag();
  for (int i = 0; i < 10; ++i) d.DragBy({0, -ppu * 0.1f}, 0.1f);  // finger up 0.1 unit a frame
  EXPECT_NEAR(d.contentPosition.y - start, 1.0f, 1e-4);           // the map follows it up
  EXPECT_NEAR(d.inertion.y, 1.0f, 0.01f);
  d.EndDrag();
  d.Update(0.05f);
  EXPECT_GT(d.contentPosition.y - start, 1.0f);
  // Without control the map stays put.
  d.control = false;
  float before = d.contentPosition.y;
  d.BeginDrag();
  d.DragBy({0, 300}, 0.1f);
  EXPECT_EQ(d.contentPosition.y, before);
}

TEST_F(DisplayerTest, TemplateWithoutButtonLayoutLogsAndMakesNoButtons) {
  map.locationTemplates[0].buttonPositions.clear();
  map.BuildLocationTable();
  LogCapture log;
  LevelMapDisplayer& d = Open();
  EXPECT_TRUE(log.Contains("I can't find Buttons folder", LogLevel::Error));
  EXPECT_TRUE(d.locationsList.at(0)->levelButtons().empty());
  EXPECT_EQ(d.locationsList.at(0)->info().levelCount, 10);  // its levels keep their numbers
}

TEST_F(DisplayerTest, NoLocationsMeansAnEmptyMap) {
  SetTemplates({});
  LevelMapDisplayer& d = Open();
  EXPECT_TRUE(d.locationsList.empty());
  d.inertion = {0, 5};
  d.Update(0.1f);
  EXPECT_TRUE(d.waypoints.empty());
}

}  // namespace
}  // namespace chipfall

// A level map with a small catalogue and scripted scores, for the map's tests.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "common/headless.h"
#include "level/level_assistant.h"
#include "level/level_design.h"
#include "meta/level_map_assistant.h"
#include "presentation/item_counter.h"

namespace chipfall::test {

class MapTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelDesign::selected = nullptr;
    ItemCounter::refresh.Clear();
    SetCatalogue(18);
    map.bestScoreOf = [this](int level) {
      auto it = scores.find(level);
      return it == scores.end() ? 0 : it->second;
    };
  }
  void TearDown() override {
    LevelDesign::selected = nullptr;
    ItemCounter::refresh.Clear();
    EngineTest::TearDown();
  }

  /// `count` designs numbered from 1 with stars at 100, 200 and 300 points.
  void SetCatalogue(int count) {
    levels.designs.clear();
    for (int i = 0; i < count; ++i) levels.designs.push_back(std::make_shared<LevelDesign>());
    levels.UpdateNumbers();
  }
  /// Templates with the given button counts, buttons 2.5 units apart up the middle.
  void SetTemplates(std::vector<int> buttonCounts) {
    map.locationTemplates.clear();
    for (size_t i = 0; i < buttonCounts.size(); ++i) {
      MapLocationTemplate t;
      t.name = "Location" + std::to_string(i);
      t.buttons = buttonCounts[i];
      t.height = 2.5f * static_cast<float>(buttonCounts[i]);
      t.previousConnector = {5.0f, 0.0f};
      t.nextConnector = {5.0f, t.height};
      for (int b = 0; b < buttonCounts[i]; ++b)
        t.buttonPositions.push_back(
            {b % 2 == 0 ? 3.5f : 6.5f, 1.25f + 2.5f * static_cast<float>(b)});
      map.locationTemplates.push_back(t);
    }
    map.BuildLocationTable();
  }
  /// Levels 1..n won with `score` points.
  void WinUpTo(int n, int score = 250) {
    for (int l = 1; l <= n; ++l) scores[l] = score;
  }

  LevelAssistant levels;
  LevelMapAssistant map;
  std::map<int, int> scores;
};

}  // namespace chipfall::test

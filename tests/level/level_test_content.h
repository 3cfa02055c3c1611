// A small template registry for level tests: a rule, a bonus, goals and extensions by name.
#pragma once

#include <memory>

#include "common/headless.h"
#include "framework/content.h"

namespace chipfall::test {

class LevelTestTemplate : public ILiveContent {
  CHIPFALL_LIVE_CLASS(LevelTestTemplate)
};

/// Registers "SwapRule", "MovesBonus", "CollectGoal", "ScoreGoal", "Walls", "Gravity" and
/// "Dialogue".
class LevelContentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content = std::make_unique<Content>();
    for (const char* name :
         {"SwapRule", "MovesBonus", "CollectGoal", "ScoreGoal", "Walls", "Gravity", "Dialogue"})
      content->AddTemplate(name, std::make_unique<LevelTestTemplate>());
  }
  void TearDown() override {
    content.reset();
    EngineTest::TearDown();
  }
  std::unique_ptr<Content> content;
};

}  // namespace chipfall::test

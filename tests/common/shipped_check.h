// The level check over the shipped templates, without a game: for the tests of what
// `chipfall check` reports on a level text.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/check_hooks.h"
#include "common/game_fixture.h"
#include "common/headless.h"
#include "framework/content.h"

namespace chipfall::test {

/// Loads the shipped content for each test; `hooks_.level` is the check `chipfall check` runs
/// on a level. `Param` is the test's parameter type.
template <class Param>
class ShippedCheckTest : public EngineTest, public ::testing::WithParamInterface<Param> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hooks_ = DefaultCheckHooks();
    content_ = std::make_unique<Content>();
    Content::main->LoadFolder(ShippedContent().string());
  }
  void TearDown() override {
    content_.reset();
    EngineTest::TearDown();
  }
  CheckHooks hooks_;
  std::unique_ptr<Content> content_;
};

}  // namespace chipfall::test

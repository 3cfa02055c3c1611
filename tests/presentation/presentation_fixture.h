// A clean engine plus the presentation's class-wide state, reset around each test.
#pragma once

#include "common/headless.h"
#include "framework/analytics.h"
#include "platform/settings_store.h"
#include "presentation/audio_assistant.h"
#include "presentation/content_sound.h"
#include "presentation/item_counter.h"
#include "presentation/ui_assistant.h"

namespace chipfall::test {

// Puts the presentation's static state back to empty before and after each test, so that nothing
// set by one test reaches the next. The reset runs after the engine's setup and before its
// teardown.
class PresentationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetPresentation();
  }
  void TearDown() override {
    ResetPresentation();
    EngineTest::TearDown();
  }
  static void ResetPresentation() {
    AudioAssistant::mixBuffer.clear();
    UIAssistant::onShowPage.Clear();
    ItemCounter::refresh.Clear();
    // Tests set these callbacks to lambdas that refer to their locals, which are gone by TearDown.
    ItemCounter::countProvider = nullptr;
    ContentSound::sessionActive = nullptr;
    Analytics::ClearRecent();
    Analytics::listeners().Clear();
    Settings::SetMain(nullptr);
  }
};

}  // namespace chipfall::test

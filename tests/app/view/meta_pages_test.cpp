// The shop, wheel and settings pages driven through the view's buttons, as a player would.
#include <gtest/gtest.h>

#include "app/headless_game.h"
#include "app/shot_command.h"
#include "app/view/game_view.h"
#include "meta/spin_wheel.h"
#include "platform/canvas.h"
#include "presentation/c_panel.h"
#include "presentation/localization_assistant.h"
#include "presentation/ui_assistant.h"
#include "profile/current_user.h"

namespace chipfall {
namespace {

// Each test starts on the level map of its own headless game and moves through the pages by
// pressing the view's buttons by id. A press looks its id up among the buttons of the last drawn
// frame, so it is followed by a game step and a redraw before the next one. Results are read from
// the page on top and from the current user's item counts.
class MetaPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs from a wrong page.
    std::string error;
    ASSERT_TRUE(ReachPage(game, "LevelList", "", &error)) << error;
    Redraw();
  }
  /// Lets panel clips end, then draws a frame so the buttons of the page on top exist.
  void Redraw() {
    // The limit of 240 steps keeps a clip that does not end from hanging the test.
    for (int i = 0; i < 240 && CPanel::uiAnimation() > 0; ++i) game.Step();
    view.Draw(canvas);
  }
  /// Presses a button of the last frame and redraws.
  void Press(const char* id) {
    ASSERT_TRUE(view.Press(id)) << "no button \"" << id << "\" on "
                                << UIAssistant::main->GetCurrentPage()->name;
    game.Step();
    Redraw();
  }
  std::string Page() { return UIAssistant::main->GetCurrentPage()->name; }
  CurrentUser& user() { return *CurrentUser::main; }

  HeadlessGame game{HeadlessGame::Options{}};
  GameView view;
  NullCanvas canvas;
};

TEST_F(MetaPagesTest, TheCoinCounterOpensTheShopWhereCoinsBuyASpin) {
  int spins = user()[ItemID::spin];
  // Exactly the price of one spin, so the purchase leaves 0 and the offer can't be paid for again.
  user()[ItemID::coin] = 150;
  Press("coins");
  EXPECT_EQ(Page(), "Store");
  Press("buy:spin1");
  EXPECT_EQ(user()[ItemID::coin], 0);
  EXPECT_EQ(user()[ItemID::spin], spins + 1);
  // Nothing left to pay with: the button is gone.
  EXPECT_FALSE(view.Press("buy:spin1"));
  Press("close");
  EXPECT_EQ(Page(), "LevelList");
  Press("lives");
  EXPECT_EQ(Page(), "Store");
}

TEST_F(MetaPagesTest, TheWheelButtonOpensTheWheelAndASpinLandsItsReward) {
  user()[ItemID::spin] = 1;
  Press("wheel");
  EXPECT_EQ(Page(), "SpinWheel");
  Press("spin");
  ASSERT_TRUE(SpinWheel::main->spinnig);
  for (int i = 0; i < 60 * 30 && SpinWheel::main->spinnig; ++i) game.Step();
  EXPECT_FALSE(SpinWheel::main->spinnig);
  ASSERT_TRUE(SpinWheel::main->reward.has_value());
  // The turn uses up the only spin, so what remains is what the wheel gave: a reward of 2 spins
  // expects 2, a reward of another item expects 0.
  int expected = SpinWheel::main->reward->item == ItemID::spin ? SpinWheel::main->reward->count : 0;
  EXPECT_EQ(user()[ItemID::spin], expected);
}

TEST_F(MetaPagesTest, ClearingTheDataAsksFirst) {
  // Differs from the starting count, so the checks below can tell kept data from cleared data.
  user()[ItemID::coin] = 12345;
  Press("settings");
  EXPECT_EQ(Page(), "Settings");
  Press("clear-data");
  EXPECT_EQ(user()[ItemID::coin], 12345);
  Press("clear-no");
  EXPECT_EQ(user()[ItemID::coin], 12345);
  Press("clear-data");
  Press("clear-yes");
  EXPECT_EQ(user()[ItemID::coin], CurrentUser::InitialCount(ItemID::coin));
  EXPECT_EQ(Page(), "LevelList");
}

TEST_F(MetaPagesTest, TheLanguageButtonSwitchesEveryText) {
  Press("settings");
  std::string before = LocalizationAssistant::Text("ui/settings");
  Press("language");
  EXPECT_NE(LocalizationAssistant::Text("ui/settings"), before);
  Press("language");
  EXPECT_EQ(LocalizationAssistant::Text("ui/settings"), before);
}

}  // namespace
}  // namespace chipfall

// The ad manager with the stand-in network: ad-free levels, the delay between ads, rewards one
// frame after the video, once, and regular requests that leave a pending reward alone.
#include "services/advertising.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/headless.h"
#include "framework/config.h"
#include "platform/xml.h"
#include "presentation/scene_config.h"
#include "presentation/ui_assistant.h"
#include "services/stand_in_ad_network.h"

namespace chipfall {
namespace {

using ::testing::HasSubstr;

constexpr int kMinute = 60 * 60;  // headless frames

class AdvertisingTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui = std::make_unique<UIAssistant>();
    ASSERT_TRUE(ui->LoadScene("pages").empty());
    ads = std::make_unique<Advertising>();
    auto n = std::make_unique<StandInAdNetwork>();
    n->fillRate = 1;
    n->loadDelay = 1;
    n->regularSeconds = 2;
    n->rewardedSeconds = 3;
    n->seed = 11;
    network = n.get();
    ads->integrations.push_back(std::move(n));
    Advertising::bestScoreOf = [this](int level) { return level <= finished ? 100 : 0; };
    ads->Start();
    Frames(61);  // the first ads have loaded
  }
  void TearDown() override {
    ads.reset();
    ui.reset();
    Advertising::bestScoreOf = nullptr;
    EngineTest::TearDown();
  }

  /// Shows a page, waiting for earlier panel clips to end first; an ad asked for by the page
  /// waits one frame for the page's own clips.
  void ShowPage(const char* name) {
    ASSERT_TRUE(FrameLoop::RunUntil([] { return CPanel::uiAnimation() == 0; }, 600));
    ui->ShowPage(name);
    Frames(1);
  }
  /// Lets the ad run out and closes it.
  void WatchToTheEnd() {
    ASSERT_TRUE(FrameLoop::RunUntil([&] { return network->CanClose(); }, kMinute));
    ASSERT_TRUE(network->Close());
  }

  int finished = 10;
  std::unique_ptr<UIAssistant> ui;
  std::unique_ptr<Advertising> ads;
  StandInAdNetwork* network = nullptr;
};

TEST_F(AdvertisingTest, TwoAdsPagesWithinThreeMinutesShowAtMostOneAd) {
  ShowPage("YouWin");
  ASSERT_EQ(StandInAdNetwork::Showing(), network);
  EXPECT_TRUE(ui->IsPanelVisible(StandInAdNetwork::kPanel));
  WatchToTheEnd();
  Frames(kMinute);  // a fresh ad has loaded long since
  ASSERT_EQ(ads->CountOfReadyAds(AdType::Regular), 1);
  ShowPage("YouLose");
  EXPECT_EQ(StandInAdNetwork::Showing(), nullptr);
  Frames(2 * kMinute);
  ShowPage("YouWin");
  EXPECT_EQ(StandInAdNetwork::Showing(), network);
}

TEST_F(AdvertisingTest, NoRegularAdBeforeTheAdFreeLevelsAreFinishedButVideosAreOffered) {
  finished = ads->adFreeLevels - 1;
  ShowPage("YouWin");
  EXPECT_EQ(StandInAdNetwork::Showing(), nullptr);
  int rewards = 0;
  ads->ShowAds([&] { ++rewards; });
  Frames(1);  // the page's clips run: the video waits a frame
  EXPECT_EQ(StandInAdNetwork::Showing(), network);
  WatchToTheEnd();
  Frames(1);
  EXPECT_EQ(rewards, 1);
  // The finished level is the configured one, not a fixed number.
  ads->adFreeLevels = 2;
  finished = 2;
  Frames(4 * kMinute);
  ShowPage("YouLose");
  EXPECT_EQ(StandInAdNetwork::Showing(), network);
}

TEST_F(AdvertisingTest, ARewardedVideoAlsoRestartsTheWaitForRegularAds) {
  int rewards = 0;
  ads->ShowAds([&] { ++rewards; });
  WatchToTheEnd();
  Frames(kMinute);
  ShowPage("YouWin");
  EXPECT_EQ(StandInAdNetwork::Showing(), nullptr);
}

TEST_F(AdvertisingTest, TheRewardArrivesOneFrameAfterTheVideoClosesAndOnlyOnce) {
  int rewards = 0;
  ads->ShowAds([&] { ++rewards; });
  ASSERT_EQ(StandInAdNetwork::Showing(), network);
  EXPECT_EQ(network->showingType(), AdType::Rewarded);
  Frames(60);
  EXPECT_FALSE(network->Close()) << "closed before the countdown ended";
  WatchToTheEnd();
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(network->Close());
  Frames(1);
  EXPECT_EQ(rewards, 1);
  Frames(10 * 60);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdvertisingTest, TheRewardArrivesTheFrameAfterAnInputCallbackClosesTheVideo) {
  int rewards = 0;
  int64_t rewardFrame = 0, closeFrame = 0;
  ads->ShowAds([&] {
    ++rewards;
    rewardFrame = GameTime::frameCount();
  });
  ASSERT_TRUE(FrameLoop::RunUntil([&] { return network->CanClose(); }, kMinute));
  // The close button is pressed from the input callbacks, before the sequences of that frame.
  int token = FrameLoop::AddEarlyCallback([&] {
    if (network->Close()) closeFrame = GameTime::frameCount();
  });
  Frames(3);
  FrameLoop::RemoveCallback(token);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(rewardFrame, closeFrame + 1);
}

TEST_F(AdvertisingTest, ARegularRequestDuringAVideoLeavesItsRewardAlone) {
  int rewards = 0;
  ads->ShowAds([&] { ++rewards; });
  ASSERT_EQ(StandInAdNetwork::Showing(), network);
  // Pages tagged "ADS" and forced regular requests while the video plays.
  ads->ShowAds(nullptr, true);
  ui->ShowPage("YouWin", true);
  ads->OnShowPage({"ADS"});
  WatchToTheEnd();
  Frames(2);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdvertisingTest, WithNoAdReadyNothingHappensAndTheRewardIsNeverGiven) {
  network->fillRate = 0;
  network->Initialize();
  Frames(10 * 60);
  EXPECT_EQ(ads->CountOfReadyAds(AdType::Rewarded), 0);
  int rewards = 0;
  ads->ShowAds([&] { ++rewards; });
  EXPECT_EQ(StandInAdNetwork::Showing(), nullptr);
  Frames(60);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdvertisingTest, TheStandInFillsAboutItsFillRateAfterItsLoadDelay) {
  network->fillRate = 0.5f;
  network->loadDelay = 0.5f;
  network->typeMask = static_cast<int>(AdType::Rewarded);
  network->Initialize();
  // Half a second: still loading.
  Frames(29);
  EXPECT_EQ(ads->CountOfReadyAds(AdType::Rewarded), 0);
  EXPECT_EQ(ads->CountOfReadyAds(AdType::Regular), 0);
  // Count loads until filled over many tries: failures empty the slot and load again.
  int filled = 0, tries = 200;
  for (int i = 0; i < tries; ++i) {
    network->Initialize();
    Frames(31);
    filled += ads->CountOfReadyAds(AdType::Rewarded);
  }
  EXPECT_NEAR(filled, tries / 2, 40);
}

TEST_F(AdvertisingTest, TheBannerFollowsThePageTags) {
  ads->OnShowPage({"BANNER"});
  EXPECT_TRUE(ads->bannerShown);
  ads->OnShowPage({"SAVE"});
  EXPECT_FALSE(ads->bannerShown);
}

TEST(AdvertisingConfig, BadSettingsAreReportedWithTheirLine) {
  struct Case {
    std::string network;
    std::string message;
  };
  const Case cases[] = {
      {"<network class=\"Nope\"/>", "\"Nope\" is not an ad network"},
      {"<network class=\"StandInAdNetwork\" fillRate=\"1.5\"/>", "\"fillRate\" must lie in 0..1"},
      {"<network class=\"StandInAdNetwork\" loadDelay=\"-1\"/>", "\"loadDelay\" must lie in"},
      {"<network class=\"StandInAdNetwork\" typeMask=\"Banner\"/>", "\"Banner\" is not Regular"},
      {"<network class=\"StandInAdNetwork\" colour=\"red\"/>", "unknown setting \"colour\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    Advertising probe;
    XmlDocument doc = LoadXmlText(
        "<scene>\n<Advertising adDelay=\"3\">\n" + c.network + "\n</Advertising>\n</scene>\n",
        "services.xml");
    auto errors =
        ConfigureFromScene(doc, "Advertising", [&](Config& cfg) { probe.Configure(cfg); });
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back());
    EXPECT_THAT(errors[0], HasSubstr("services.xml:3:"));
    EXPECT_THAT(errors[0], HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace chipfall

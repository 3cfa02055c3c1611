// The analytics manager: forwarding in order, the key split, the log switch, error reports.
#include "services/zelbo_analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/headless.h"
#include "platform/log.h"

namespace chipfall {
namespace {

using Segmentation = IAnalyticsIntegration::Segmentation;

/// Writes each call it receives as one text line into a shared journal.
class JournalBackend : public IAnalyticsIntegration {
 public:
  // The journal is kept by reference, so it has to outlive the backend.
  JournalBackend(std::string n, std::vector<std::string>& journal) : name_(n), journal_(journal) {}
  std::string GetName() override { return name_; }
  void Event(const std::string& name) override { journal_.push_back(name_ + " " + name); }
  void Event(const std::string& name, float sum) override {
    // The cast drops the fraction, so 12.0f is written as "12" and the expected strings stay
    // short.
    journal_.push_back(name_ + " " + name + " " + std::to_string(static_cast<int>(sum)));
  }
  void Event(const std::string& name, const Segmentation& s) override {
    journal_.push_back(name_ + " " + name + Text(s));
  }
  void Event(const std::string& name, float sum, const Segmentation& s) override {
    journal_.push_back(name_ + " " + name + " " + std::to_string(static_cast<int>(sum)) + Text(s));
  }
  // Pairs are written in the iteration order of the segmentation, each as " [key=value]"; an empty
  // segmentation adds nothing.
  static std::string Text(const Segmentation& s) {
    std::string out;
    for (auto& [k, v] : s) out += " [" + k + "=" + v + "]";
    return out;
  }

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

// Two backends write into one journal, so its order shows both which backend was called and when.
// The journal is declared before the manager and is therefore destroyed after it, which keeps the
// backends' references valid.
class ZelboAnalyticsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = std::make_unique<ZelboAnalytics>();
    manager->integrations.push_back(std::make_unique<JournalBackend>("A", journal));
    manager->integrations.push_back(std::make_unique<JournalBackend>("B", journal));
    manager->Start();
  }
  void TearDown() override {
    manager.reset();
    EngineTest::TearDown();
  }
  std::vector<std::string> journal;
  std::unique_ptr<ZelboAnalytics> manager;
};

TEST(KeysToSementation, SplitsAtTheFirstColonOnly) {
  struct Case {
    std::vector<std::string> keys;
    Segmentation expected;
  };
  // The edge cases are a missing colon, which gives an empty value, a leading colon, which gives
  // an empty key, and a repeated key, where the last value wins: Store is replaced by Map.
  const Case cases[] = {
      {{"Success:True"}, {{"Success", "True"}}},
      {{"Condition:at 12:30: failed"}, {{"Condition", "at 12:30: failed"}}},
      {{"NoColon"}, {{"NoColon", ""}}},
      {{":value"}, {{"", "value"}}},
      {{"Empty:"}, {{"Empty", ""}}},
      {{"Page Name:Store", "Page Name:Map"}, {{"Page Name", "Map"}}},
      {{}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IAnalyticsIntegration::KeysToSementation(c.keys), c.expected) << c.keys.size();
}

TEST_F(ZelboAnalyticsTest, EveryFormReachesEveryBackendInOrder) {
  // Each event goes to A and then to B before the next one is sent, so the journal alternates
  // between them.
  ZelboAnalytics::Event("Start");
  ZelboAnalytics::Event("Score", 12.0f);
  ZelboAnalytics::Event("Spin Wheel Pressed", std::vector<std::string>{"Success:True"});
  // The explicit vector and Segmentation types select the overload under test. "PurchaseID:a:b"
  // becomes PurchaseID=a:b, and "Solo" becomes a key with an empty value.
  ZelboAnalytics::Event("Bought", 5.0f, std::vector<std::string>{"PurchaseID:a:b", "Solo"});
  ZelboAnalytics::Event("Map", Segmentation{{"Page Name", "Store"}});
  EXPECT_EQ(journal,
            (std::vector<std::string>{
                "A Start", "B Start", "A Score 12", "B Score 12",
                "A Spin Wheel Pressed [Success=True]", "B Spin Wheel Pressed [Success=True]",
                "A Bought 5 [PurchaseID=a:b] [Solo=]", "B Bought 5 [PurchaseID=a:b] [Solo=]",
                "A Map [Page Name=Store]", "B Map [Page Name=Store]"}));
}

TEST_F(ZelboAnalyticsTest, ErrorsAndExceptionsOfTheLogAreReported) {
  LogCapture quiet;
  Log::Warning("only a warning");
  Log::Error("The level cannot be read: line 3: bad");
  Log::Exception("boom");
  // Two reported entries times two backends make four lines; the warning adds none. Index 0 is
  // therefore the error at backend A and index 2 the exception at backend A.
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_THAT(journal[0],
              ::testing::HasSubstr("A Error [Condition=The level cannot be read: line 3: bad]"));
  EXPECT_THAT(journal[0], ::testing::HasSubstr("[Stack Trace=] [Version="));
  EXPECT_THAT(journal[2], ::testing::StartsWith("A Exception [Condition=boom]"));
}

TEST_F(ZelboAnalyticsTest, WithLogOffNothingReachesABackend) {
  // The switch is turned off after Start has run, so it has to be respected for every later event
  // and not just at start-up. The three calls below cover the manager's own entry point, the
  // general Analytics one and the forwarding of log errors.
  manager->log = false;
  LogCapture quiet;
  ZelboAnalytics::Event("Start");
  Analytics::Event("Item Count Changed", {"ItemID:coin"}, 3);
  Log::Error("not forwarded");
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace chipfall

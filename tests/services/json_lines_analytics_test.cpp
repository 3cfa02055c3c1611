// The JSON-lines analytics file: one line per event with its keys split, rotation at a size.
#include "services/json_lines_analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "common/headless.h"
#include "framework/json.h"
#include "platform/temp_dir.h"
#include "platform/xml.h"
#include "presentation/scene_config.h"
#include "services/zelbo_analytics.h"

namespace chipfall {
namespace {

// A file that cannot be opened gives an empty vector rather than an error, so a caller has to
// check the line count itself. The newline that ends each line is dropped, which leaves one raw
// JSON text per element.
std::vector<std::string> Lines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The data folder is a static of the backend, shared by all its instances, so it is set before the
// backend is built and cleared again afterwards to keep it from reaching later tests. Start is
// left to each test, which can first change the size limit or the folder.
class JsonLinesAnalyticsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    JsonLinesAnalytics::dataFolder = dir.path() / "data";
    manager = std::make_unique<ZelboAnalytics>();
    auto backend = std::make_unique<JsonLinesAnalytics>();
    // The raw pointer is taken before the move, which leaves the unique_ptr null. The manager owns
    // the backend, so the pointer is valid only until the manager is reset.
    file = backend.get();
    manager->integrations.push_back(std::move(backend));
  }
  void TearDown() override {
    manager.reset();
    JsonLinesAnalytics::dataFolder.clear();
    EngineTest::TearDown();
  }
  testing::TempDir dir{"analytics"};
  std::unique_ptr<ZelboAnalytics> manager;
  JsonLinesAnalytics* file = nullptr;
};

TEST_F(JsonLinesAnalyticsTest, TheFileHoldsOneLinePerEventWithTheKeysSplitAtTheFirstColon) {
  manager->Start();
  Analytics::Event("Show Page", {"Page Name:Store"});
  // The first value holds further colons, quotes and a newline. The newline has to be escaped in
  // the output, or this event would spread over two lines and the count of five would fail.
  Analytics::Event("Error", {"Condition:at 10:15: \"x\"\nnext", "Stack Trace:"});
  Analytics::Event("Item Count Changed", {"ItemID:coin", "Balance:-300", "Total:0"}, -300);
  Analytics::Event("Plain", {"NoColon"});
  Analytics::Event("Started");
  auto lines = Lines(dir.path() / "data" / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  struct Expect {
    const char* event;
    std::vector<std::pair<std::string, std::string>> keys;
  };
  // Keys are listed in the order the parsed map yields them, since the loop below compares by
  // position: Balance comes before ItemID although ItemID was passed first.
  const Expect expected[] = {
      {"Show Page", {{"Page Name", "Store"}}},
      {"Error", {{"Condition", "at 10:15: \"x\"\nnext"}, {"Stack Trace", ""}}},
      {"Item Count Changed", {{"Balance", "-300"}, {"ItemID", "coin"}, {"Total", "0"}}},
      {"Plain", {{"NoColon", ""}}},
      {"Started", {}},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    JsonValue v = JSONUtility::Deserialize(lines[i]);
    const JsonMap& m = v.AsMap();
    EXPECT_EQ(m.Find("event")->AsString(), expected[i].event);
    EXPECT_TRUE(m.Find("time")->IsInt());
    const JsonValue* keys = m.Find("keys");
    // An event without keys has no "keys" member at all, while a key without a colon is still
    // written, with an empty value.
    if (expected[i].keys.empty()) {
      EXPECT_EQ(keys, nullptr);
      continue;
    }
    ASSERT_NE(keys, nullptr);
    size_t n = 0;
    for (auto& [k, val] : keys->AsMap()) {
      // Stops the test before an unexpected extra key would index past the end of the expected
      // list; the check after the loop catches missing keys.
      ASSERT_LT(n, expected[i].keys.size());
      EXPECT_EQ(k, expected[i].keys[n].first);
      EXPECT_EQ(val.AsString(), expected[i].keys[n].second);
      ++n;
    }
    EXPECT_EQ(n, expected[i].keys.size());
  }
  EXPECT_DOUBLE_EQ(JSONUtility::Deserialize(lines[2]).AsMap().Find("sum")->AsDouble(), -300);
}

TEST_F(JsonLinesAnalyticsTest, TheFileIsRotatedAtItsSizeLimit) {
  // Sixty events, each with at least 31 characters of names and values, come to more than 1024
  // bytes, so at least one rotation has to happen.
  file->maxBytes = 1024;
  manager->Start();
  for (int i = 0; i < 60; ++i)
    Analytics::Event("Show Page", {"Page Name:Page number " + std::to_string(i)});
  auto current = dir.path() / "data" / "analytics.jsonl";
  auto old = dir.path() / "data" / "analytics.jsonl.1";
  EXPECT_LE(std::filesystem::file_size(current), 1024u);
  // file_size throws when the path does not exist, so this line also proves that a rotated file
  // was made.
  EXPECT_LE(std::filesystem::file_size(old), 1024u);
  auto a = Lines(old), b = Lines(current);
  ASSERT_FALSE(b.empty());
  // The newest events are kept whole and in order; the last line is the last event.
  EXPECT_THAT(b.back(), ::testing::HasSubstr("Page number 59"));
  // A line cut in two by the rotation would fail to parse in one of the files.
  for (const std::string& l : a) EXPECT_NO_THROW(JSONUtility::Deserialize(l)) << l;
  for (const std::string& l : b) EXPECT_NO_THROW(JSONUtility::Deserialize(l)) << l;
}

TEST_F(JsonLinesAnalyticsTest, TheFileNameCannotLeaveTheDataFolder) {
  for (const char* name : {"../escape.jsonl", "/tmp/abs.jsonl", "sub/dir.jsonl", ".."}) {
    SCOPED_TRACE(name);
    JsonLinesAnalytics probe;
    XmlDocument doc = LoadXmlText(
        std::string("<scene>\n<ZelboAnalytics>\n<backend class=\"JsonLinesAnalytics\" file=\"") +
            name + "\"/>\n</ZelboAnalytics>\n</scene>\n",
        "services.xml");
    ZelboAnalytics m;
    auto errors = ConfigureFromScene(doc, "ZelboAnalytics", [&](Config& c) { m.Configure(c); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("services.xml:3:"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr("plain file name"));
  }
}

TEST_F(JsonLinesAnalyticsTest, WithoutADataFolderNothingIsWritten) {
  // An empty folder path switches writing off. The folder set up by the fixture must not even be
  // created.
  JsonLinesAnalytics::dataFolder.clear();
  manager->Start();
  Analytics::Event("Started");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data"));
}

}  // namespace
}  // namespace chipfall

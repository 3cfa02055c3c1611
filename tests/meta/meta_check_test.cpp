// `chipfall check` names the file and line of a bad wheel, shop, surprise or ad table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/check_command.h"
#include "app/check_hooks.h"
#include "common/headless.h"
#include "platform/temp_dir.h"

namespace chipfall {
namespace {

using ::testing::HasSubstr;

// Runs the check command in-process on content written for the test: `Write` fills a temporary
// folder, then `Check` runs over that folder and hands back the report line by line. The files
// must be written before `Check` is called.
class MetaCheckTest : public test::EngineTest {
 protected:
  void Write(const std::string& rel, const std::string& text) {
    auto p = dir.path() / rel;
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read at once.
    std::ofstream(p) << text;
  }
  std::vector<std::string> Check() {
    std::ostringstream out;
    RunCheck({dir.path().string()}, out, DefaultCheckHooks());
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  testing::TempDir dir{"meta-check"};
};

TEST_F(MetaCheckTest, BadTablesAreNamedByFileAndLine) {
  // This table must add no problem of its own, since the final count allows for the six mistakes
  // below and nothing else.
  Write("Languages/English.xml", "<language/>\n");
  Write("meta.xml", R"~(<scene>
<SpinWheelAssistant>
  <reward item="coin" count="5" weight="-1"/>
  <reward item="ruby" count="5" weight="1"/>
</SpinWheelAssistant>
<ZelboStore>
  <group id="g"/>
  <item id="a" group="g" type="coin" cost="-10"><pack item="glove" count="1"/></item>
</ZelboStore>
<PigInAPokeRewarder>
  <reward item="spin" count="1" weight="0"/>
</PigInAPokeRewarder>
</scene>
)~");
  Write("services.xml", R"~(<scene>
<Advertising adDelay="-3"/>
<ZelboAnalytics><backend class="Printer"/></ZelboAnalytics>
</scene>
)~");
  auto lines = Check();
  std::string meta = (dir.path() / "meta.xml").string();
  std::string services = (dir.path() / "services.xml").string();
  const std::pair<std::string, std::string> expected[] = {
      {meta + ":3:", "must be a positive number"},
      {meta + ":4:", "\"ruby\" is not an item kind"},
      {meta + ":8:", "price -10 must lie in"},
      {meta + ":11:", "must be a positive number"},
      {services + ":2:", "\"adDelay\" must lie in"},
      {services + ":3:", "\"Printer\" is not an analytics back-end"},
  };
  for (auto& [where, what] : expected) {
    bool found = false;
    for (const std::string& l : lines) found |= l.rfind(where, 0) == 0 && l.find(what) != l.npos;
    EXPECT_TRUE(found) << where << " " << what << "\n" << ::testing::PrintToString(lines);
  }
  EXPECT_EQ(lines.size(), std::size(expected)) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace chipfall

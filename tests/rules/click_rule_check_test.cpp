// The content check of the click rule's template: a combination row whose bomb is no chip, or
// whose sizes no group can have, is named with its file and line.
#include <gmock/gmock.h>

#include "common/content_check.h"

namespace chipfall::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class ClickRuleCheckTest : public ContentCheckTest {
 protected:
  ClickRuleCheckTest() : ContentCheckTest("rules.xml") {}
  /// The click rule's template with the one combination `row`, loaded.
  std::vector<std::string> Load(const std::string& row) {
    return LoadFile(R"~(<content>
  <template name="SimpleChip" class="SimpleChip"/>
  <template name="GrayBomb" class="GrayBomb"/>
  <template name="Blast" class="BigExplosionMix"/>
  <template name="ClickRule" class="MatchClickRule">
    )~" + row + R"~(
  </template>
</content>
)~");
  }
};

TEST_F(ClickRuleCheckTest, AGoodRowPasses) {
  EXPECT_THAT(Load(R"(<combination bomb="GrayBomb" minCount="4" minVCount="0" minHCount="2"/>)"),
              IsEmpty());
}

TEST_F(ClickRuleCheckTest, EachFaultyRowIsNamedWithItsFileAndLine) {
  struct Case {
    const char* what;
    const char* row;
    const char* message;
  };
  const Case cases[] = {
      {"a bomb that is no chip", R"(<combination bomb="Blast"/>)", "\"Blast\" is not a chip"},
      {"a group of one", R"(<combination bomb="GrayBomb" minCount="1"/>)", "minCount 1 is below 2"},
      {"a negative extent", R"(<combination bomb="GrayBomb" minVCount="-1"/>)",
       "cannot be negative"},
      {"an unknown bomb", R"(<combination bomb="GrayBom"/>)", "no template is named \"GrayBom\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(Load(c.row), Contains(AllOf(StartsWith(File() + ":6: "), HasSubstr(c.message))));
  }
}

}  // namespace
}  // namespace chipfall::test

// The content check finds the faults of effect, remote-bomb and mix templates, with file and
// line: a bad speed, an unknown effect, a mix naming an unknown template, a pair that cannot mix.
#include <gmock/gmock.h>

#include "common/content_check.h"

namespace chipfall::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Feeds template XML to the content check and compares the problems it returns. A faultless text
// must give none; then each case inserts one faulty template into that same text, so the reported
// fault can be tied to a known line. The good text also supplies the templates that the faulty
// ones refer to.
class BombContentCheckTest : public ContentCheckTest {
 protected:
  BombContentCheckTest() : ContentCheckTest("bombs.xml") {}
};

// The text must open with "<content>" and a newline, because the fault cases search for exactly
// that to find their insertion point. SquareBomb, SimpleChip, Blast and Mixable are named again by
// those cases, so renaming one here would change which fault they produce.
const char* kGood = R"~(<content>
  <template name="SimpleChip" class="SimpleChip"/>
  <template name="SquareBomb" class="SimpleBomb"/>
  <template name="Strike" class="NodeEffect" speed="(2,3)"/>
  <template name="ColorBomb" class="ColoredNodeBomb" rocketEffect="Strike"/>
  <template name="Blast" class="BigExplosionMix"/>
  <template name="Mixable" class="IMixableChipMix"/>
  <template name="SwapRule" class="MatchThreeSwapRule">
    <bombMix first="SquareBomb" second="SquareBomb" mix="Blast"/>
    <bombMix first="ColorBomb" second="SimpleChip" mix="Mixable"/>
  </template>
</content>
)~";

TEST_F(BombContentCheckTest, GoodTemplatesPass) {
  EXPECT_THAT(LoadFile(kGood), IsEmpty());
}

TEST_F(BombContentCheckTest, EachFaultIsNamedWithItsFileAndLine) {
  struct Case {
    const char* what;
    std::string line;
    int lineNumber;
    const char* message;
  };
  const Case cases[] = {
      {"a speed of 0", R"~(<template name="Stuck" class="RocketEffect" speed="(0,1)"/>)~", 2,
       "setting \"speed\""},
      {"a speed that is no range", R"~(<template name="Odd" class="NodeEffect" speed="fast"/>)~", 2,
       "is not a range"},
      {"an unknown effect", R"~(<template name="B" class="NodeBomb" rocketEffect="Nowhere"/>)~", 2,
       "no template is named \"Nowhere\""},
      {"a mix naming an unknown template",
       "<template name=\"R\" class=\"MatchThreeSwapRule\">\n"
       "    <bombMix first=\"SquareBomb\" second=\"Ghost\" mix=\"Blast\"/>\n  </template>",
       3, "no template is named \"Ghost\""},
      {"a pair that cannot mix",
       "<template name=\"R\" class=\"MatchThreeSwapRule\">\n"
       "    <bombMix first=\"SquareBomb\" second=\"SimpleChip\" mix=\"Mixable\"/>\n  </template>",
       3, "neither chip can mix"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = kGood;
    text.replace(text.find("<content>\n") + 10, 0, "  " + c.line + "\n");
    auto problems = LoadFile(text);
    // Contains lets a fault raise further problems, but one single problem must carry both the
    // position and the message.
    EXPECT_THAT(problems,
                Contains(AllOf(StartsWith(File() + ":" + std::to_string(c.lineNumber) + ":"),
                               HasSubstr(c.message))));
  }
}

}  // namespace
}  // namespace chipfall::test

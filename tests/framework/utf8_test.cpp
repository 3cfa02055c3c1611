// Text shown in messages: invalid bytes and control characters escaped, huge values cut.
#include "framework/utf8.h"

#include <gtest/gtest.h>

namespace chipfall {
namespace {

TEST(EscapedText, ShowsValidTextAndEscapesEverythingElse) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"SimpleChip", "SimpleChip"},
      {"caf\xC3\xA9 \xF0\x9F\x8E\xB2", "caf\xC3\xA9 \xF0\x9F\x8E\xB2"},  // valid UTF-8 stays
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},                                  // a real U+FFFD stays
      {"a\xFF"
       "b",
       "a\\xffb"},                          // stray byte
      {"\xC3", "\\xc3"},                    // cut sequence
      {"\xC0\xAF", "\\xc0\\xaf"},           // overlong
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // surrogate
      {std::string("nul\0!", 5), "nul\\x00!"},
      {"tab\there\nnext\x7F", "tab\\x09here\\x0anext\\x7f"},
      {"back\\slash", "back\\slash"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapedText(c.text), c.shown) << c.shown;
    EXPECT_EQ(EscapedText(EscapedText(c.text)), c.shown) << c.shown;
  }
}

TEST(EscapedText, CutsHugeValues) {
  std::string huge(10 * 1024 * 1024, 'x');
  std::string shown = EscapedText(huge);
  EXPECT_LE(shown.size(), 210u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_EQ(EscapedText(std::string(200, 'y')), std::string(200, 'y'));
  EXPECT_EQ(EscapedText("abcdef", 3), "abc...");
}

}  // namespace
}  // namespace chipfall

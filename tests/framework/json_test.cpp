// The lenient JSON reader and the compact writer.
#include "framework/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/number_text.h"

namespace chipfall {
namespace {

JsonValue Read(std::string_view text) {
  return JSONUtility::Deserialize(text);
}
std::string Write(const JsonValue& v) {
  return JSONUtility::Serialize(v);
}

TEST(JsonRead, MixedArrayInObject) {
  JsonValue v = Read(R"({"a":[1,2.5,"x",true,null]})");
  ASSERT_TRUE(v.IsMap());
  const JsonList& a = v.Find("a")->AsList();
  ASSERT_EQ(a.size(), 5u);
  EXPECT_TRUE(a[0].IsInt());
  EXPECT_EQ(a[0].AsInt(), 1);
  EXPECT_TRUE(a[1].IsDouble());
  EXPECT_EQ(a[1].AsDouble(), 2.5);
  EXPECT_EQ(a[2].AsString(), "x");
  EXPECT_TRUE(a[3].AsBool());
  EXPECT_TRUE(a[4].IsNone());
}

TEST(JsonRead, CommasAreOptionalAndMayRepeat) {
  JsonValue expected = JsonMap{{"a", 1}, {"b", 2}};
  for (const char* text : {R"({"a":1,"b":2})", R"({"a":1 "b":2})", R"({,,"a":1,,,"b":2,,})",
                           "{\n\t\"a\" : 1 ,\r\n \"b\" : 2 }"}) {
    EXPECT_EQ(Read(text), expected) << text;
  }
  // Leading, doubled and closing commas add no empty elements, so only two entries remain.
  EXPECT_EQ(Read("[,1,,2,]"), JsonValue(JsonList{1, 2}));
}

TEST(JsonRead, DuplicateKeyReplacesInPlace) {
  JsonValue v = Read(R"({"a":1,"b":2,"a":3})");
  const JsonMap& m = v.AsMap();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m.begin()->first, "a");
  EXPECT_EQ(m.begin()->second.AsInt(), 3);
  // Large objects use an index; the rule is the same.
  std::string big = "{";
  for (int i = 0; i < 40; ++i) big += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The comma left by the loop does no harm, because commas may repeat. Here k3 arrives a second
  // time: the size stays 40, and the entry keeps position 3 while its value goes from 3 to 99.
  big += "\"k3\":99}";
  JsonValue b = Read(big);
  ASSERT_EQ(b.AsMap().size(), 40u);
  EXPECT_EQ(b.Find("k3")->AsInt(), 99);
  EXPECT_EQ((b.AsMap().begin() + 3)->first, "k3");
}

TEST(JsonRead, EndOfText) {
  // Ending after white space reads as none; ending where a token is due is an error.
  EXPECT_TRUE(Read("[1,2 ").IsNone());
  EXPECT_THROW(Read("[1,2"), JsonError);
  EXPECT_THROW(Read(""), JsonError);
  EXPECT_TRUE(Read(" \t\r\n").IsNone());
  EXPECT_THROW(Read("{\"a\":1"), JsonError);
  EXPECT_TRUE(Read("{\"a\":1 ").IsNone());
  // With the brace used up as a value, the object is still open when the text ends, so this fails
  // like an unclosed object.
  EXPECT_THROW(Read(R"({"a":})"), JsonError);  // the '}' was taken as the value
}

TEST(JsonRead, TrailingTextIgnored) {
  EXPECT_EQ(Read(R"({"a":1} trailing [garbage)"), JsonValue(JsonMap{{"a", 1}}));
  EXPECT_EQ(Read("5 6"), JsonValue(5));
}

TEST(JsonRead, MalformedContainersReadAsNone) {
  EXPECT_TRUE(Read(R"({"a" 1})").IsNone());       // member without ':'
  EXPECT_TRUE(Read(R"({"a":1, bad})").IsNone());  // unknown word where a key is due
  EXPECT_TRUE(Read(R"([1, 2, :, 3])").IsNone());  // ':' where an element is due
  EXPECT_TRUE(Read("[1, nil]").IsNone());
  // A malformed inner value is stored as none; the outer object goes on.
  JsonValue v = Read(R"({"a":[1 nil "b":2})");
  // The word nil ends the inner list as none, and reading resumes in the outer object at "b", so
  // the later member survives.
  EXPECT_EQ(v, JsonValue(JsonMap{{"a", JsonValue()}, {"b", 2}}));
}

TEST(JsonRead, Words) {
  EXPECT_TRUE(Read("true").AsBool());
  EXPECT_FALSE(Read("false").AsBool());
  EXPECT_TRUE(Read("null").IsNone());
  // Words are case-sensitive and must match whole. A leading plus does not start a number, so +5
  // ends up as none too, not as 0.
  for (const char* w : {"True", "nil", "+5", "truex", "NaN"}) EXPECT_TRUE(Read(w).IsNone()) << w;
}

TEST(JsonRead, Numbers) {
  struct Case {
    const char* text;
    JsonValue expected;
  };
  // Text that starts like a number but is not one reads as zero instead of failing: 12abc is
  // expected as integer 0, while 1.2.3 and 1e, with a point or an exponent, are expected as 0.0.
  // Out-of-range exponents do not fail either: 1.0e400 becomes infinity and 1.0e-400 becomes 0.
  for (const Case& c :
       {Case{"12", 12}, Case{"-3.5", -3.5}, Case{"1.5e3", 1500.0}, Case{"12abc", 0}, Case{"-", 0},
        Case{"9223372036854775807", INT64_MAX}, Case{"-9223372036854775808", INT64_MIN},
        Case{"-0", 0}, Case{"1.2.3", 0.0}, Case{"-.5", -0.5}, Case{"5.", 5.0},
        Case{"1.0e400", HUGE_VAL}, Case{"1.0e-400", 0.0},
        // An exponent makes a floating number, with or without a point.
        Case{"1e5", 100000.0}, Case{"1E22", 1e22}, Case{"1e-2", 0.01}, Case{"20e1", 200.0},
        Case{"1E+20", 1e20}, Case{"-2E-3", -0.002}, Case{"1e", 0.0}, Case{"1e5x", 0.0},
        // Integers beyond 64 bits read as the nearest floating value, not as 0.
        Case{"9223372036854775808", 9223372036854775808.0},
        Case{"18446744073709551615", 18446744073709551615.0},
        Case{"-9223372036854775809", -9223372036854775809.0},
        Case{"123456789012345678901234567890", 1.2345678901234568e29}}) {
    JsonValue v = Read(c.text);
    EXPECT_EQ(v, c.expected) << c.text;
  }
  EXPECT_EQ(Read("[1,-2]"), JsonValue(JsonList{1, -2}));
}

TEST(JsonRead, Strings) {
  EXPECT_EQ(Read(R"("a\"b\\c\/d")").AsString(), "a\"b\\c/d");
  EXPECT_EQ(Read(R"("\b\f\n\r\t")").AsString(), "\b\f\n\r\t");
  EXPECT_EQ(Read(R"("a\qb")").AsString(), "ab");  // unknown escapes drop both characters
  EXPECT_EQ(Read(R"("unterminated)").AsString(), "unterminated");
  EXPECT_EQ(Read(R"("ends in \)").AsString(), "ends in ");
  EXPECT_EQ(Read(R"("\u00e9\u00C9")").AsString(), "\xC3\xA9\xC3\x89");
  // The expected string is built by count, because a plain "\0" literal converted to a string
  // would stop at its first byte and be empty.
  EXPECT_EQ(Read(R"("\u0000")").AsString(), std::string(1, '\0'));
  EXPECT_EQ(Read("\"caf\xC3\xA9\"").AsString(), "caf\xC3\xA9");  // raw UTF-8 passes through
  EXPECT_THROW(Read(R"("\u12")"), JsonError);
  EXPECT_THROW(Read(R"("\u12g4")"), JsonError);
  EXPECT_THROW(Read(R"("\u+123")"), JsonError);
}

TEST(JsonRead, Surrogates) {
  // The two halves join into one code point: 0x10000 + (0x3C << 10) + 0x3B2 = 0x1F3B2, which takes
  // four UTF-8 bytes.
  EXPECT_EQ(Read(R"("\ud83c\udfb2")").AsString(), "\xF0\x9F\x8E\xB2");
  // A high half without its partner becomes U+FFFD, and the character after it is kept.
  EXPECT_EQ(Read(R"("\ud83cx")").AsString(), "\xEF\xBF\xBDx");
  EXPECT_EQ(Read(R"("\udfb2")").AsString(), "\xEF\xBF\xBD");
  // The expected text is split in two because A is a hex digit and would otherwise join the \xBD
  // escape.
  EXPECT_EQ(Read(R"("\ud83c\u0041")").AsString(),
            "\xEF\xBF\xBD"
            "A");
  // The first high half is replaced alone. The second must still pair with the low half after it,
  // so looking ahead may not use it up.
  EXPECT_EQ(Read(R"("\ud83c\ud83c\udfb2")").AsString(), "\xEF\xBF\xBD\xF0\x9F\x8E\xB2");
}

// The word null before the key is skipped, whereas an unknown word in that position makes the
// whole object none.
TEST(JsonRead, KeyTakesAnyOpeningCharacter) {
  // After a word token the next character opens the key, whatever it is.
  EXPECT_EQ(Read(R"({null"k":1})"), JsonValue(JsonMap{{"k", 1}}));
}

// The nesting limit lies somewhere from 200 levels, which must still read, to below 100000, which
// must end in a JsonError and not in an exhausted stack.
TEST(JsonRead, DeepNestingFailsCleanly) {
  EXPECT_NO_THROW(Read(std::string(200, '[') + std::string(200, ']')));
  EXPECT_THROW(Read(std::string(100000, '[')), JsonError);
  EXPECT_THROW(Read(std::string(100000, '{').insert(0, "")), JsonError);
}

TEST(JsonRead, NestingIsCountedOnlyWhileInside) {
  // Objects that end early (a member without ":") give back their level of nesting: a long
  // flat list of them is not "too deep".
  std::string flat = "[";
  // Each pass adds two unfinished objects, 1200 in all. If each kept its level, the depth count
  // would grow with the length of the list.
  for (int i = 0; i < 600; ++i) flat += R"({"a"},{"b"},)";
  flat += "]";
  JsonValue v;
  ASSERT_NO_THROW(v = Read(flat));
  ASSERT_TRUE(v.IsList());
  EXPECT_EQ(v.AsList().size(), 1200u);
  EXPECT_TRUE(v.AsList().back().IsNone());
  std::string fine = "[";
  // The well-formed counterpart: each element opens three levels, object, list and object, and
  // must give all three back.
  for (int i = 0; i < 600; ++i) fine += R"({"a":[{}]},)";
  EXPECT_EQ(Read(fine + "]").AsList().size(), 600u);
}

TEST(JsonWrite, Values) {
  EXPECT_EQ(Write(JsonValue()), "null");
  EXPECT_EQ(Write(true), "true");
  EXPECT_EQ(Write(int64_t{-42}), "-42");
  EXPECT_EQ(Write(static_cast<uint8_t>(200)), "200");
  // A char is written as a one-character string, whereas the uint8_t above stays a number.
  EXPECT_EQ(Write('c'), "\"c\"");
  EXPECT_EQ(Write(JsonList{1, "a", JsonValue(), JsonList{}}), "[1,\"a\",null,[]]");
  EXPECT_EQ(Write(JsonMap{{"k", 5}, {"e", JsonMap{}}}), R"({"k":5,"e":{}})");
}

TEST(JsonWrite, Doubles) {
  struct Case {
    double v;
    const char* text;
  };
  // Plain notation covers 0.0001 up to fifteen whole digits. Beyond that come a capital E, a sign
  // and at least two exponent digits, so 123456789012345 stays plain while 1e15 becomes 1E+15. A
  // whole value such as 2.0 loses its point.
  for (const Case& c :
       {Case{1.5, "1.5"}, Case{-3.5, "-3.5"}, Case{1e20, "1E+20"}, Case{1e-5, "1E-05"},
        Case{1e-4, "0.0001"}, Case{2.0, "2"}, Case{0.1, "0.1"},
        Case{123456789012345.0, "123456789012345"}, Case{1e15, "1E+15"},
        Case{1.2345e-7, "1.2345E-07"}, Case{1.7976931348623157e308, "1.7976931348623157E+308"},
        Case{0.0, "0"}, Case{100.25, "100.25"}}) {
    EXPECT_EQ(Write(c.v), c.text);
  }
  // A float must keep its own short text: widened to double, 0.1f would print as
  // 0.10000000149011612.
  EXPECT_EQ(Write(0.1f), "0.1");
  // Floats switch to an exponent sooner than doubles: seven whole digits stay plain, eight do not.
  EXPECT_EQ(FormatFloat(1e7f), "1E+07");
  EXPECT_EQ(FormatFloat(1234567.0f), "1234567");
}

TEST(JsonWrite, StringEscapesByUtf16Unit) {
  EXPECT_EQ(Write("a/b"), R"("a/b")");
  EXPECT_EQ(Write("q\"\\"), R"("q\"\\")");
  EXPECT_EQ(Write("\b\t\n\f\r"), R"("\b\t\n\f\r")");
  EXPECT_EQ(Write(std::string("\x01\x7F", 2)), R"("\u0001\u007f")");
  EXPECT_EQ(Write("\xC3\xA9"), R"("\u00e9")");
  // One four-byte character goes out as two escapes, the reverse of the joining done in the
  // Surrogates test.
  EXPECT_EQ(Write("\xF0\x9F\x8E\xB2"), R"("\ud83c\udfb2")");
  EXPECT_EQ(Write("\xFF"), R"("\ufffd")");  // not UTF-8
}

TEST(JsonRoundTrip, Trees) {
  JsonValue tree = JsonMap{{"k", 5},
                           {"name", "caf\xC3\xA9 \xF0\x9F\x8E\xB2"},
                           {"list", JsonList{1, 2.5, false, JsonValue(), "x"}},
                           {"nested", JsonMap{{"a", JsonList{JsonMap{{"b", -7}}}}}}};
  EXPECT_EQ(Read(Write(tree)), tree);
  EXPECT_EQ(Read(Write(JsonMap{{"k", 5}})).Find("k")->AsInt(), 5);
  // Every number the writer writes reads back equal, exponent forms included.
  for (double d : {1e20, 1e22, -1e-5, 1.7976931348623157e308, 5e-324, 0.1, 1e15})
    EXPECT_EQ(Read(Write(d)), JsonValue(d)) << Write(d);
}

TEST(JsonWrite, LimitsOfTheNumberKinds) {
  EXPECT_EQ(Write(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(Write(uint64_t{9223372036854775808ull}), "9223372036854775808");
  EXPECT_EQ(Write(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(Write(std::numeric_limits<uint32_t>::max()), "4294967295");
  JsonValue big = std::numeric_limits<uint64_t>::max();
  // IsInt tells the kind, not the range: it holds here although AsInt throws. Code that handles
  // large unsigned values cannot rely on IsInt alone before calling AsInt.
  EXPECT_TRUE(big.IsInt());
  EXPECT_THROW(big.AsInt(), JsonError);  // does not fit; never read back as -1
  // AsDouble accepts what AsInt refuses and rounds it: the nearest double to 2^64 - 1 is 2^64, and
  // the literal rounds the same way.
  EXPECT_EQ(big.AsDouble(), 18446744073709551615.0);
  // No Infinity or NaN in the text: both would make the document unreadable elsewhere.
  EXPECT_EQ(Write(HUGE_VAL), "1.7976931348623157E+308");
  EXPECT_EQ(Write(-HUGE_VAL), "-1.7976931348623157E+308");
  EXPECT_EQ(Write(std::nan("")), "null");
  // An infinite float is cut to the largest double, not to the largest float.
  EXPECT_EQ(Write(JsonList{std::numeric_limits<float>::infinity()}), "[1.7976931348623157E+308]");
}

TEST(JsonValue, TypedAccess) {
  JsonValue v = 3;
  EXPECT_EQ(v.AsDouble(), 3.0);
  EXPECT_THROW(v.AsString(), JsonError);
  // Conversion goes one way: an integer reads as a double, but a double with a fraction does not
  // read as an integer.
  EXPECT_THROW(JsonValue(2.5).AsInt(), JsonError);
  // Find on a value that is not a map gives null, where the typed As calls throw.
  EXPECT_EQ(v.Find("x"), nullptr);
  JsonMap m;
  m["a"] = 1;
  m.Set("b", 2);
  // Set on a key already present replaces the value in place, so "a" is still the first entry
  // below.
  m.Set("a", 3);
  EXPECT_EQ(m.begin()->second.AsInt(), 3);
  EXPECT_TRUE(m.Erase("a"));
  EXPECT_FALSE(m.Contains("a"));
  EXPECT_EQ(m.size(), 1u);
}

}  // namespace
}  // namespace chipfall

// Floating-point text of our own: the forms of std::to_chars/from_chars on every platform.
#include "platform/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace chipfall {
namespace {

std::string Write(double v) {
  char buf[64];
  auto r = DoubleToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

std::string Write(float v) {
  char buf[64];
  auto r = FloatToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

TEST(FloatChars, WritesTheShortestFormFixedOnATie) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1, "0.1"},
      {100, "100"},
      {1234567, "1234567"},
      {1e15, "1e+15"},
      {1e20, "1e+20"},
      {0.0001, "1e-04"},
      {0.001, "0.001"},
      {1.5e-7, "1.5e-07"},
      {-2.5, "-2.5"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      // Fixed form of a whole number beyond the exact integers: its exact digits.
      {123456789012345680000.0, "123456789012345683968"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(Write(c.value), c.text) << c.text;
  EXPECT_EQ(Write(0.1f), "0.1");
  EXPECT_EQ(Write(16777216.0f), "16777216");
  EXPECT_EQ(Write(1e7f), "1e+07");
  EXPECT_EQ(Write(3.4028235e38f), "3.4028235e+38");
  EXPECT_EQ(Write(1e-45f), "1e-45");
  EXPECT_EQ(Write(123456.7f), "123456.7");
}

TEST(FloatChars, TooSmallABufferIsRefusedWithoutWritingPastIt) {
  char buf[8];
  std::memset(buf, 'x', sizeof buf);
  auto r = DoubleToChars(buf, buf + 4, 0.125);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + 4);
  EXPECT_EQ(buf[4], 'x');
}

TEST(FloatChars, ReadsTheGeneralFormAndStopsWhereTheNumberEnds) {
  struct Case {
    const char* text;
    std::errc ec;
    int used;
    double value;  // -7 when left as it was
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"0.5", std::errc(), 3, 0.5},
      {".5", std::errc(), 2, 0.5},
      {"-.5", std::errc(), 3, -0.5},
      {"1.", std::errc(), 2, 1.0},
      {"00012", std::errc(), 5, 12.0},
      {"2.5E+3", std::errc(), 6, 2500.0},
      {"1e", std::errc(), 1, 1.0},  // an exponent without digits is not read
      {"1e+", std::errc(), 1, 1.0},
      {"0x10", std::errc(), 1, 0.0},  // no hexadecimal
      {"3 ", std::errc(), 1, 3.0},
      {"inf", std::errc(), 3, inf},
      {"-Infinity", std::errc(), 9, -inf},
      {"4e-320", std::errc(), 6, 4e-320},  // a subnormal value is a value
      {"1e400", std::errc::result_out_of_range, 5, -7},
      {"-1e400", std::errc::result_out_of_range, 6, -7},
      {"1e-400", std::errc::result_out_of_range, 6, -7},
      {"1e-5000000000000", std::errc::result_out_of_range, 16, -7},
      {"..1", std::errc::invalid_argument, 0, -7},
      {"+1", std::errc::invalid_argument, 0, -7},
      {" 1", std::errc::invalid_argument, 0, -7},
      {"", std::errc::invalid_argument, 0, -7},
  };
  for (const Case& c : cases) {
    double d = -7;
    auto r = DoubleFromChars(c.text, c.text + std::strlen(c.text), d);
    EXPECT_EQ(r.ec, c.ec) << c.text;
    EXPECT_EQ(r.ptr - c.text, c.used) << c.text;
    EXPECT_EQ(d, c.value) << c.text;
  }
  double d = 0;
  const char* nan = "nan(x1)";
  EXPECT_EQ(DoubleFromChars(nan, nan + 7, d).ptr, nan + 7);
  EXPECT_TRUE(std::isnan(d));
  // Float range: 1e-46 rounds to zero, 3.4e39 overflows, 1.5e-45 is the smallest subnormal.
  float f = -7;
  const char* tiny = "1e-46";
  EXPECT_EQ(FloatFromChars(tiny, tiny + 5, f).ec, std::errc::result_out_of_range);
  const char* big = "3.4e39";
  EXPECT_EQ(FloatFromChars(big, big + 6, f).ec, std::errc::result_out_of_range);
  EXPECT_EQ(f, -7.0f);
  const char* sub = "1.5e-45";
  EXPECT_EQ(FloatFromChars(sub, sub + 7, f).ec, std::errc());
  EXPECT_EQ(f, std::numeric_limits<float>::denorm_min());
}

// Every written value reads back exactly, over random bit patterns of both widths.
TEST(FloatChars, WrittenTextReadsBackToTheSameBits) {
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    std::string text = Write(d);
    double back = 0;
    ASSERT_EQ(DoubleFromChars(text.data(), text.data() + text.size(), back).ec, std::errc());
    ASSERT_EQ(std::memcmp(&back, &d, sizeof d), 0) << text;
    uint32_t fbits = static_cast<uint32_t>(bits >> 11);
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    if (!std::isfinite(f)) continue;
    text = Write(f);
    float fback = 0;
    ASSERT_EQ(FloatFromChars(text.data(), text.data() + text.size(), fback).ec, std::errc());
    ASSERT_EQ(std::memcmp(&fback, &f, sizeof f), 0) << text;
  }
}

#if defined(__cpp_lib_to_chars)
// Where the C++ library has floating-point to_chars, ours writes the same text: random bit
// patterns, short decimals, whole numbers and the edges of each binade.
TEST(FloatChars, WritesWhatTheLibraryWrites) {
  std::mt19937_64 random(7);
  auto same = [](auto v) {
    char mine[64];
    char theirs[64];
    auto a = sizeof(v) == 4 ? FloatToChars(mine, mine + 64, static_cast<float>(v))
                            : DoubleToChars(mine, mine + 64, static_cast<double>(v));
    auto b = std::to_chars(theirs, theirs + 64, v);
    return std::string(mine, a.ptr) == std::string(theirs, b.ptr);
  };
  for (int i = 0; i < 100000; ++i) {
    uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    uint32_t fbits = static_cast<uint32_t>(bits);
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    double shortDecimal = static_cast<double>(random() % 2000001) / 1000.0;
    double power = std::ldexp(1.0, static_cast<int>(random() % 2000) - 1000);
    ASSERT_TRUE(same(d)) << d;
    ASSERT_TRUE(same(f)) << f;
    ASSERT_TRUE(same(shortDecimal)) << shortDecimal;
    ASSERT_TRUE(same(static_cast<float>(shortDecimal))) << shortDecimal;
    ASSERT_TRUE(same(power)) << power;
    ASSERT_TRUE(same(std::nextafter(power, 0.0))) << power;
    ASSERT_TRUE(same(static_cast<double>(random() % (1ull << 62))));
  }
}
#endif

}  // namespace
}  // namespace chipfall

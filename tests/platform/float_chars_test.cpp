// Floating-point text of our own: the forms of std::to_chars/from_chars on every platform.
#include "platform/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

template <typename T>
std::string LibraryText(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The value, its neighbours on both sides and its negative, each written as the library does.
template <typename T>
void ExpectLibraryTextAround(T v) {
  const T inf = std::numeric_limits<T>::infinity();
  for (T x : {v, std::nextafter(v, T(0)), std::nextafter(v, inf), -v}) {
    if (!std::isfinite(x)) continue;
    ASSERT_EQ(Write(x), LibraryText(x)) << LibraryText(x);
  }
}

// Where shortcuts end and the exact digit loop begins, where the fixed and exponent forms change
// places, and the ends of each range: every power of ten and of two with its neighbours, the
// subnormals, the largest values and the whole numbers beyond the exact integers.
TEST(FloatChars, WritesWhatTheLibraryWritesAtTheEdges) {
  const double dmax = std::numeric_limits<double>::max();
  const double edges[] = {
      5e-324,
      1e-323,
      2.225073858507201e-308,
      2.2250738585072014e-308,
      1.5e-323,
      dmax,
      0x1p49,
      0x1p49 + 0.125,
      0x1p50,
      0x1p52,
      0x1p53,
      0x1p53 + 2,
      0x1p63,
      0x1p64,
      0x1p64 + 4096,
      0x1p70,
      0x1p73,
      0x1p74,
      0x1p76,
      9007199254740991.0,
      4503599627370495.5,
      1e21,
      1e22,
      1e23,
      9.999999999999999e22,
      123456789012345680000.0,
      1.2345678901234567e21,
      0.1,
      0.2,
      0.3,
      1.0 / 3,
      2.0 / 3,
      0.0001,
      0.00001,
      1e-5,
      12.25,
      1e15,
      1e16,
      123456789.123,
      5e-5,
      9.5,
      299792458.0,
      6.02214076e23,
      1.602176634e-19,
      2.718281828459045,
      3.141592653589793,
      562949953421311.9,
      56294995342131.19,
      0.5629499534213119,
      4.35e-8,
      1.7e-15,
      4.9e-324,
      1.7976931348623157e308,
      8.98846567431158e307,
      0x1.fffffffffffffp-1,
      0x1.0000000000001p0,
  };
  for (double v : edges) ExpectLibraryTextAround(v);
  const float fmax = std::numeric_limits<float>::max();
  const float fedges[] = {
      1e-45f,        1.1754942e-38f, 1.17549435e-38f, fmax,        0x1p22f,     0x1p23f,
      0x1p24f,       0x1p24f + 2,    0x1p30f,         0x1p40f,     0x1p63f,     0x1p64f,
      0x1p70f,       1e10f,          1e13f,           3.4e38f,     0.1f,        0.3f,
      1.0f / 3,      12.25f,         123456.7f,       1234567.8f,  4194303.5f,  419430.35f,
      7.038531e-26f, 8.5070592e37f,  1.00000006f,     0.99999994f, 3.14159274f, 1e-7f,
      1e-5f,         0.0001f,        16777215.0f,     9.999999e9f,
  };
  for (float v : fedges) ExpectLibraryTextAround(v);
  for (int e = -323; e <= 308; ++e) {
    const std::string text = "1e" + std::to_string(e);
    ExpectLibraryTextAround(std::strtod(text.c_str(), nullptr));
    if (e >= -45 && e <= 38) ExpectLibraryTextAround(std::strtof(text.c_str(), nullptr));
  }
  for (int e = -1074; e <= 1023; ++e) ExpectLibraryTextAround(std::ldexp(1.0, e));
  for (int e = -149; e <= 127; ++e) ExpectLibraryTextAround(std::ldexp(1.0f, e));
}

// Every m / 10^k with few digits, both as the nearest value to that decimal and as the result
// of dividing (which lands next to it at times): the kinds of numbers game data holds.
TEST(FloatChars, WritesShortDecimalsAsTheLibraryDoes) {
  for (int k = 0; k <= 9; ++k) {
    const double scale = std::pow(10.0, k);
    for (int m = 1; m < 3000; m += (k < 4 ? 1 : 7)) {
      const std::string text = std::to_string(m) + "e-" + std::to_string(k);
      const double nearest = std::strtod(text.c_str(), nullptr);
      const double divided = m / scale;
      const double multiplied = m * 0.1 * std::pow(10.0, 1 - k);
      for (double v : {nearest, divided, multiplied}) {
        ASSERT_EQ(Write(v), LibraryText(v)) << text;
        const float f = static_cast<float>(v);
        ASSERT_EQ(Write(f), LibraryText(f)) << text;
      }
    }
  }
  std::mt19937_64 random(99);
  for (int i = 0; i < 20000; ++i) {
    const double v = static_cast<double>(random() % (1ull << 49)) / std::pow(10.0, random() % 23);
    ASSERT_EQ(Write(v), LibraryText(v));
    ASSERT_EQ(Write(static_cast<float>(v)), LibraryText(static_cast<float>(v)));
  }
}

// Reading agrees with the library wherever the library reads a value: short texts that take the
// one-operation path, long ones, texts exactly halfway between two values, and random digits.
TEST(FloatChars, ReadsWhatTheLibraryReads) {
  auto same = [](const std::string& t) {
    const char* first = t.data();
    const char* last = first + t.size();
    double mine = -7, theirs = -7;
    auto a = DoubleFromChars(first, last, mine);
    auto b = std::from_chars(first, last, theirs);
    if (b.ec == std::errc()) {
      EXPECT_EQ(a.ec, std::errc()) << t;
      EXPECT_EQ(a.ptr, b.ptr) << t;
      EXPECT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0) << t << " " << mine;
    }
    float fmine = -7, ftheirs = -7;
    a = FloatFromChars(first, last, fmine);
    b = std::from_chars(first, last, ftheirs);
    if (b.ec == std::errc()) {
      EXPECT_EQ(a.ec, std::errc()) << t;
      EXPECT_EQ(a.ptr, b.ptr) << t;
      EXPECT_EQ(std::memcmp(&fmine, &ftheirs, sizeof fmine), 0) << t << " " << fmine;
    }
  };
  for (const char* t : {"9007199254740992",
                        "9007199254740993",
                        "9007199254740993.0001",
                        "18014398509481985",
                        "1e22",
                        "1e23",
                        "123456789e-22",
                        "1234567890123456789e-22",
                        "12345678901234567890",
                        "0.1",
                        "-0.0",
                        "0e999",
                        "16777217",
                        "16777217.5",
                        "3.4028235e38",
                        "1e10",
                        "1.5e-10",
                        "7.038531e-26",
                        "4.9406564584124654e-324",
                        "2.2250738585072011e-308",
                        "0.000000000000000000000000000001e30",
                        "1.00000000000000011102230246251565404236316680908203125",
                        "1.000000059604644775390625",
                        "1.0000000596046447753906251"})
    same(t);
  std::mt19937_64 random(5);
  char text[96];
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    // The exact midpoint between d and its upper neighbour, and the same for floats.
    std::snprintf(text, sizeof text, "%.40e", d + (std::nextafter(d, HUGE_VAL) - d) / 2);
    same(text);
    const float f = static_cast<float>(static_cast<double>(random() % 100000000) / 1e4);
    std::snprintf(text, sizeof text, "%.25e",
                  f + (static_cast<double>(std::nextafter(f, HUGE_VALF)) - f) / 2);
    same(text);
    std::string digits = std::to_string(random() >> (random() % 64));
    if (random() % 2) digits.insert(digits.size() - random() % digits.size(), ".");
    same(digits + "e" + std::to_string(static_cast<int>(random() % 60) - 30));
  }
}

// A long sweep for a change to the writer: CHIPFALL_FLOAT_SWEEP=100000000 compares that many
// random bit patterns of each width with the library.
TEST(FloatChars, LongSweepWhenAsked) {
  const char* count = std::getenv("CHIPFALL_FLOAT_SWEEP");
  if (count == nullptr) GTEST_SKIP() << "set CHIPFALL_FLOAT_SWEEP to run";
  std::mt19937_64 random(std::strtoull(count, nullptr, 10));
  for (unsigned long long i = std::strtoull(count, nullptr, 10); i > 0; --i) {
    const uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    uint32_t fbits = static_cast<uint32_t>(bits);
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    if (std::isfinite(d)) {
      ASSERT_EQ(Write(d), LibraryText(d));
    }
    if (std::isfinite(f)) {
      ASSERT_EQ(Write(f), LibraryText(f));
    }
  }
}
#endif

}  // namespace
}  // namespace chipfall

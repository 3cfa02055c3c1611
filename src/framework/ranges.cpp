// Integer and decimal value ranges with the "(min,max)" text form used in configuration.
#include "framework/ranges.h"

#include "framework/utf8.h"

#include <cmath>
#include <limits>

#include "framework/format_error.h"
#include "framework/number_text.h"

namespace chipfall {
namespace {

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// True when the whole text matches "\d*\.?\d+".
bool IsPlainDecimal(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i == s.size()) return i > 0;
  if (s[i] != '.') return false;
  size_t frac = ++i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i == s.size() && i > frac;
}

// Finds the first "(A,B)" where A and B are runs of the characters `accept` allows and each
// passes `valid`. Returns false when there is none.
template <typename Accept, typename Valid>
bool FindPair(std::string_view text, Accept accept, Valid valid, std::string_view& first,
              std::string_view& second) {
  for (size_t open = text.find('('); open != std::string_view::npos;
       open = text.find('(', open + 1)) {
    size_t a = open + 1, i = a;
    while (i < text.size() && accept(text[i])) ++i;
    if (i >= text.size() || text[i] != ',') continue;
    size_t b = i + 1, j = b;
    while (j < text.size() && accept(text[j])) ++j;
    if (j >= text.size() || text[j] != ')') continue;
    first = text.substr(a, i - a);
    second = text.substr(b, j - b);
    if (valid(first) && valid(second)) return true;
  }
  return false;
}

[[noreturn]] void ThrowRangeFormat(std::string_view text, const char* kind, const char* form) {
  throw FormatError("cannot parse \"" + EscapedText(text) + "\" as " + kind + ": the form is " +
                    form);
}

// Reads a plain non-negative decimal as a float; values past the float range become infinity.
float ReadPlainFloat(std::string_view s) {
  if (auto v = ParseFloat(s)) return *v;
  return std::numeric_limits<float>::infinity();
}

}  // namespace

int32_t IntRange::Lerp(float t) const {
  t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
  float fmin = static_cast<float>(min), fmax = static_cast<float>(max);
  float v = fmin + (fmax - fmin) * t;
  // Half-way values go to the even neighbour.
  double floorV = std::floor(static_cast<double>(v));
  double diff = static_cast<double>(v) - floorV;
  double r = diff > 0.5                    ? floorV + 1
             : diff < 0.5                  ? floorV
             : std::fmod(floorV, 2.0) == 0 ? floorV
                                           : floorV + 1;
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

std::string IntRange::ToString() const {
  std::string s = "(";
  s += std::to_string(min);
  s += ',';
  s += std::to_string(max);
  s += ')';
  return s;
}

IntRange IntRange::Parse(std::string_view text) {
  std::string_view a, b;
  // Digit runs always pass: a failed attempt is a missing ',' or ')'.
  auto allDigits = [](std::string_view s) { return !s.empty(); };
  if (!FindPair(text, IsDigit, allDigits, a, b)) ThrowRangeFormat(text, "IntRange", "(int,int)");
  auto lo = ParseInt32(a), hi = ParseInt32(b);
  if (!lo || !hi) ThrowRangeFormat(text, "IntRange", "(int,int)");  // too large for 32 bits
  return {*lo, *hi};
}

std::string FloatRange::ToString() const {
  std::string s = "(";
  AppendFloat(s, min);
  s += ',';
  AppendFloat(s, max);
  s += ')';
  return s;
}

FloatRange FloatRange::Parse(std::string_view text) {
  std::string_view a, b;
  auto accept = [](char c) { return IsDigit(c) || c == '.'; };
  if (!FindPair(text, accept, IsPlainDecimal, a, b))
    ThrowRangeFormat(text, "FloatRange", "(float,float)");
  return {ReadPlainFloat(a), ReadPlainFloat(b)};
}

}  // namespace chipfall

// Locale-independent number text: shortest round-trip decimals and strict integer reading.
#include "framework/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/float_chars.h"

namespace chipfall {
namespace {

// Writes floating-point values as text and reads integers and reals back, independent of locale.
// For formatting, ShortestDigits supplies the significant digits and a decimal exponent, and
// AppendShortest decides where the point, the zeros and the exponent go. Reading accepts a text
// only if it is used up to its last character, and reports failure as an empty optional. The
// public functions are thin wrappers that pick the type, and no state is kept between calls.
template <typename T>
void AppendShortest(std::string& out, T value, int maxFixedExponent) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  if (value == 0) {
    // -0.0 equals 0 and is not less than 0, so the sign test further down would lose its sign;
    // signbit keeps it.
    out += std::signbit(value) ? "-0" : "0";
    return;
  }
  const ShortestDecimal shortest = ShortestDigits(value);
  const int exponent = shortest.exponent;
  const char* digits = shortest.digits;
  const int n = shortest.count;
  // Built on the stack and appended once: at most a sign, 17 digits, a point and "E-308", or
  // the fixed forms, which stay within 15 + 2 places (doubles) or 6 + 5 zeros and 17 digits.
  char text[48];
  char* p = text;
  if (value < 0) *p++ = '-';
  // The exponent is the place of the first digit: 1234.5 has digits 12345 and exponent 3. 0.0001,
  // at exponent -4, still takes the fixed form.
  if (exponent >= maxFixedExponent || exponent < -4) {
    *p++ = digits[0];
    if (n > 1) {
      *p++ = '.';
      std::memcpy(p, digits + 1, static_cast<size_t>(n - 1));
      p += n - 1;
    }
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    const int a = exponent < 0 ? -exponent : exponent;
    if (a < 10) *p++ = '0';
    p = std::to_chars(p, text + sizeof text, a).ptr;
  } else if (exponent >= 0) {
    const int intDigits = exponent + 1;
    // Digits that end before the units place are filled up with zeros: 1200 has digits 12 and
    // exponent 3, so two zeros follow. 1234.5 is split after its first 4 digits instead.
    if (n <= intDigits) {
      std::memcpy(p, digits, static_cast<size_t>(n));
      p += n;
      std::memset(p, '0', static_cast<size_t>(intDigits - n));
      p += intDigits - n;
    } else {
      std::memcpy(p, digits, static_cast<size_t>(intDigits));
      p += intDigits;
      *p++ = '.';
      std::memcpy(p, digits + intDigits, static_cast<size_t>(n - intDigits));
      p += n - intDigits;
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    // 0.00012 has digits 12 and exponent -4, so three zeros come between the point and the digits.
    std::memset(p, '0', static_cast<size_t>(-exponent - 1));
    p += -exponent - 1;
    std::memcpy(p, digits, static_cast<size_t>(n));
    p += n;
  }
  out.append(text, static_cast<size_t>(p - text));
}

template <typename T>
std::optional<T> ParseInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  T v{};
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars succeeds on a valid prefix, so the end pointer is what refuses "12x"; the error
  // code refuses a value that does not fit.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

// Decimal exponent of the first significant digit of a decimal text, for values that
// from_chars reports as out of range (to tell overflow from underflow).
int ApproxExponent(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long mag = 0;
  bool seenPoint = false, seenDigit = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') {
      seenPoint = true;
    } else if (c >= '0' && c <= '9') {
      if (!seenDigit && c == '0') {
        // Zeros after the point and before the first significant digit each lower the exponent:
        // 0.001 counts two of them and then the 1, giving -3.
        if (seenPoint) --mag;
        continue;
      }
      if (!seenDigit) {
        seenDigit = true;
        if (seenPoint) --mag;
      } else if (!seenPoint) {
        ++mag;
      }
    } else {
      break;
    }
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    long e = 0;
    // from_chars does not take a leading '+', so it is stepped over.
    std::from_chars(text.data() + i + 1 + (i + 1 < text.size() && text[i + 1] == '+' ? 1 : 0),
                    text.data() + text.size(), e);
    mag += e;
  }
  return mag > 100000 ? 100000 : mag < -100000 ? -100000 : static_cast<int>(mag);
}

template <typename T>
std::optional<T> ParseReal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars also takes "inf" and "nan"; the number grammar here does not.
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  }
  if (text[0] == '+') return std::nullopt;
  T v{};
  std::from_chars_result res;
  if constexpr (std::is_same_v<T, float>)
    res = FloatFromChars(text.data(), text.data() + text.size(), v);
  else
    res = DoubleFromChars(text.data(), text.data() + text.size(), v);
  // Checked before the range error, so that "1e999-5" is refused and not read as infinity.
  if (res.ptr != text.data() + text.size()) return std::nullopt;
  if (res.ec == std::errc::result_out_of_range) {
    bool negative = text[0] == '-';
    // Only the sign of the exponent matters here: 1e400 gives infinity and 1e-400 gives 0, which
    // becomes -0 for a negative text.
    T mag = ApproxExponent(text) > 0 ? std::numeric_limits<T>::infinity() : T(0);
    return negative ? -mag : mag;
  }
  if (res.ec != std::errc()) return std::nullopt;
  return v;
}

}  // namespace

void AppendDouble(std::string& out, double value) {
  AppendShortest(out, value, 15);
}
void AppendFloat(std::string& out, float value) {
  // The value stays a float all the way, so 0.1f gives 0.1; widened to double first it would give
  // 0.10000000149011612.
  AppendShortest(out, value, 7);
}

std::string FormatDouble(double value) {
  std::string s;
  AppendDouble(s, value);
  return s;
}

std::string FormatFloat(float value) {
  std::string s;
  AppendFloat(s, value);
  return s;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  return ParseInt<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
  return ParseInt<int64_t>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
  return ParseReal<double>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
  return ParseReal<float>(text);
}

}  // namespace chipfall

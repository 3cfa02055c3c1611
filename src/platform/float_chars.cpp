// Floating-point text by printf and strtod in the "C" locale, shortest digits first.
#include "platform/float_chars.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace chipfall {
namespace {

// The "C" locale, so that reading never depends on the program's locale.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

double ReadInC(const char* text, double*) {
  return strtod_l(text, nullptr, CLocale());
}
float ReadInC(const char* text, float*) {
  return strtof_l(text, nullptr, CLocale());
}

// Each length is tried in turn. printf rounds correctly, so its digits are the ones nearest the
// value; where they do not read back (next to a power of two, where the gap below is half the
// gap above), the neighbour on the other side may, and is then the nearest that does.
template <typename T>
ShortestDecimal Shortest(T value) {
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  const T magnitude = std::fabs(value);
  auto readsBack = [magnitude](unsigned long long mantissa, int scale) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", mantissa, scale);
    return ReadInC(text, static_cast<T*>(nullptr)) == magnitude;
  };
  unsigned long long mantissa = 0;
  int scale = 0;
  for (int precision = 1; precision <= kMaxDigits; ++precision) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(magnitude));
    // buf is "d[.ddd]e(+|-)XX"; the decimal point is skipped whatever the locale writes.
    const char* p = buf;
    mantissa = 0;
    for (; *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    scale = std::atoi(p + 1) - (precision - 1);
    if (readsBack(mantissa, scale) || precision == kMaxDigits) break;
    if (readsBack(mantissa + 1, scale)) {
      ++mantissa;
      break;
    }
    if (mantissa > 1 && readsBack(mantissa - 1, scale)) {
      --mantissa;
      break;
    }
  }
  ShortestDecimal d;
  char digits[24];
  const int n = std::snprintf(digits, sizeof digits, "%llu", mantissa);
  d.count = n;
  std::memcpy(d.digits, digits, static_cast<size_t>(n));
  d.exponent = scale + n - 1;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

int DecimalLength(int n) {
  int len = 1;
  while (n >= 10) {
    n /= 10;
    ++len;
  }
  return len;
}

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  char out[400];
  size_t len = 0;
  auto put = [&](char c) { out[len++] = c; };
  auto putText = [&](const char* t) {
    while (*t != '\0') put(*t++);
  };
  if (std::signbit(value)) put('-');
  if (std::isnan(value)) {
    putText("nan");
  } else if (std::isinf(value)) {
    putText("inf");
  } else if (value == 0) {
    put('0');
  } else {
    ShortestDecimal d = Shortest(value);
    const int n = d.count;
    const int e = d.exponent;
    const int absE = e < 0 ? -e : e;
    const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absE < 10 ? 2 : DecimalLength(absE));
    const int fixedLength = e >= 0 ? (n <= e + 1 ? e + 1 : n + 1) : n + 1 - e;
    if (fixedLength <= sciLength) {
      if (e < 0) {
        put('0');
        put('.');
        for (int i = 0; i < -e - 1; ++i) put('0');
        for (int i = 0; i < n; ++i) put(d.digits[i]);
      } else if (n <= e + 1) {
        // A whole number: printed exactly, as its digits past the shortest ones are not zeros
        // once the value is beyond the type's exact integers.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        putText(whole);
      } else {
        for (int i = 0; i < n; ++i) {
          put(d.digits[i]);
          if (i == e) put('.');
        }
      }
    } else {
      put(d.digits[0]);
      if (n > 1) {
        put('.');
        for (int i = 1; i < n; ++i) put(d.digits[i]);
      }
      put('e');
      put(e < 0 ? '-' : '+');
      if (absE < 10) put('0');
      char eb[16];
      std::snprintf(eb, sizeof eb, "%d", absE);
      putText(eb);
    }
  }
  if (static_cast<size_t>(last - first) < len) return {last, std::errc::value_too_large};
  std::memcpy(first, out, len);
  return {first + len, std::errc()};
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Case-insensitive match of `word` at p.
bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word != '\0'; ++word, ++p) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithWord(p, last, "inf")) {
    p += StartsWithWord(p, last, "infinity") ? 8 : 3;
    value =
        *first == '-' ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    // "nan(chars)" takes letters, digits and '_' in the parentheses.
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
        ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value =
        *first == '-' ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    return {p, std::errc()};
  }
  bool nonZero = false;
  int digits = 0;
  for (; p != last && IsDigit(*p); ++p, ++digits) nonZero = nonZero || *p != '0';
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && IsDigit(*p); ++p, ++digits) nonZero = nonZero || *p != '0';
  }
  if (digits == 0) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  std::string text(first, p);
  T read = ReadInC(text.c_str(), static_cast<T*>(nullptr));
  if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

// Writes `value` from its shortest scientific digits in the C#-style general look.
}  // namespace

std::to_chars_result DoubleToChars(char* first, char* last, double value) {
  return ToChars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return ToChars(first, last, value);
}
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
  return FromChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return FromChars(first, last, value);
}
ShortestDecimal ShortestDigits(double value) {
  return Shortest(value);
}
ShortestDecimal ShortestDigits(float value) {
  return Shortest(value);
}

}  // namespace chipfall

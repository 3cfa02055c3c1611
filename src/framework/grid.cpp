// Board coordinates (int2), slot rectangles (area) and the eight grid directions (Side).
#include "framework/grid.h"

#include "framework/utf8.h"

#include "framework/format_error.h"
#include "framework/number_text.h"

namespace chipfall {
namespace {

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Matches "-?\d+" at `i`; returns the end of the match or npos.
size_t MatchSignedDigits(std::string_view text, size_t i) {
  if (i < text.size() && text[i] == '-') ++i;
  size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i > start ? i : std::string_view::npos;
}

[[noreturn]] void ThrowInt2Format(std::string_view text) {
  throw FormatError("cannot parse \"" + EscapedText(text) +
                    "\" as a coordinate: the form is (int, int)");
}

}  // namespace

std::string int2::ToString() const {
  std::string s;
  s.reserve(16);
  s += '(';
  s += std::to_string(x);
  s += ", ";
  s += std::to_string(y);
  s += ')';
  return s;
}

int2 int2::Parse(std::string_view text) {
  // The first match of "\((-?\d+),\s*(-?\d+)\)" anywhere in the text. Every piece of the
  // pattern is deterministic, so trying each '(' in turn finds the leftmost match.
  for (size_t open = text.find('('); open != std::string_view::npos;
       open = text.find('(', open + 1)) {
    size_t xBegin = open + 1;
    size_t xEnd = MatchSignedDigits(text, xBegin);
    if (xEnd == std::string_view::npos || xEnd >= text.size() || text[xEnd] != ',') continue;
    size_t yBegin = xEnd + 1;
    while (yBegin < text.size() && IsBlank(text[yBegin])) ++yBegin;
    size_t yEnd = MatchSignedDigits(text, yBegin);
    if (yEnd == std::string_view::npos || yEnd >= text.size() || text[yEnd] != ')') continue;
    auto px = ParseInt32(text.substr(xBegin, xEnd - xBegin));
    auto py = ParseInt32(text.substr(yBegin, yEnd - yBegin));
    if (!px || !py) ThrowInt2Format(text);  // matched, but the numbers do not fit 32 bits
    return {*px, *py};
  }
  ThrowInt2Format(text);
}

std::vector<int2> area::GetPoints() const {
  std::vector<int2> points;
  if (size.x <= 0 || size.y <= 0) return points;
  points.reserve(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
  for (int32_t x = left(); x <= right(); ++x)
    for (int32_t y = down(); y <= up(); ++y) points.emplace_back(x, y);
  return points;
}

}  // namespace chipfall

// UTF-8 decoding and encoding for text that crosses into UTF-16 forms (JSON escapes, hashes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace chipfall {

inline constexpr char32_t kReplacementChar = 0xFFFD;

/// Decodes the code point starting at text[i] and moves i past it. A malformed, overlong,
/// surrogate or truncated sequence gives U+FFFD and moves past its first byte only.
char32_t DecodeUtf8(std::string_view text, size_t& i);

/// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

/// The text as it may be shown in a message: valid UTF-8 as it is, every byte that is not part
/// of valid UTF-8 and every control character as \xNN; cut after about `maxBytes` bytes with
/// "..." so that a huge value cannot flood the output. Escaping escaped text changes nothing.
std::string EscapedText(std::string_view text, size_t maxBytes = 200);

/// Calls f(char16_t) for each UTF-16 code unit of the UTF-8 text.
template <typename F>
void ForEachUtf16Unit(std::string_view text, F&& f) {
  for (size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      f(static_cast<char16_t>(b));
      ++i;
      continue;
    }
    char32_t cp = DecodeUtf8(text, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      f(static_cast<char16_t>(0xD800 + (cp >> 10)));
      f(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      f(static_cast<char16_t>(cp));
    }
  }
}

}  // namespace chipfall

// UTF-8 decoding and encoding for text that crosses into UTF-16 forms (JSON escapes, hashes).
#include "framework/utf8.h"

namespace chipfall {

// Turns UTF-8 bytes into code points and back, and makes text printable. The decoder consumes
// either a whole valid sequence or a single byte, so a loop calling it moves forward on bad input
// too, and EscapedText relies on that single step to print a bad byte as one escape. The caller
// must pass i below text.size(), because the first byte is read without a check.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length;
  char32_t cp;
  char32_t minimum;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, cp = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return kReplacementChar;
  }
  if (i + static_cast<size_t>(length) > text.size()) {
    ++i;
    return kReplacementChar;
  }
  for (int k = 1; k < length; ++k) {
    unsigned char b = byte(i + static_cast<size_t>(k));
    // The offending byte is not consumed: for E2 41 only E2 is replaced, and the next call reads
    // 41 as the letter A.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacementChar;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Well-formed bits can still give a forbidden value: C0 80 decodes to 0, below the two-byte
  // minimum 0x80, and ED A0 80 to the surrogate 0xD800.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacementChar;
  }
  i += static_cast<size_t>(length);
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string EscapedText(std::string_view text, size_t maxBytes) {
  static const char kHexDigits[] = "0123456789abcdef";
  std::string out;
  auto escape = [&](unsigned char b) {
    out += "\\x";
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 0xF];
  };
  for (size_t i = 0; i < text.size();) {
    // Tested before each piece, so no character or escape is split; the last piece may overrun
    // maxBytes by up to three bytes before the dots.
    if (out.size() >= maxBytes) {
      out += "...";
      break;
    }
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F)
        escape(b);
      else
        out += static_cast<char>(b);
      ++i;
      continue;
    }
    size_t start = i;
    char32_t cp = DecodeUtf8(text, i);
    // A genuine U+FFFD in the text decodes to the same value as an error, so the source bytes tell
    // them apart.
    bool replaced =
        cp == kReplacementChar && text.substr(start, 3) != std::string_view("\xEF\xBF\xBD", 3);
    if (replaced)
      escape(b);  // DecodeUtf8 moved past this one byte
    else
      out.append(text.substr(start, i - start));
  }
  return out;
}

}  // namespace chipfall

// JSONUtility: the lenient JSON reader and the compact writer for key-value exchange forms.
#include "framework/json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

#include "framework/number_text.h"
#include "framework/utf8.h"
#include "platform/float_chars.h"

namespace chipfall {

// ---- JsonMap ---------------------------------------------------------------------------------

JsonValue* JsonMap::Find(std::string_view key) {
  // A linear scan, since the entries sit in a vector to keep their order. The pointer leads into
  // that vector, so an append or erase may leave it dangling.
  for (auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

const JsonValue* JsonMap::Find(std::string_view key) const {
  for (const auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

JsonValue& JsonMap::Set(std::string key, JsonValue value) {
  // Assigning in place keeps the key's position: setting a to 3 in {a:1, b:2} gives {a:3, b:2}.
  if (JsonValue* existing = Find(key)) return *existing = std::move(value);
  return entries_.emplace_back(std::move(key), std::move(value)).second;
}

JsonValue& JsonMap::operator[](std::string_view key) {
  // Looking up a missing key here grows the map by a none entry; Find is the lookup that leaves
  // the map alone.
  if (JsonValue* existing = Find(key)) return *existing;
  return entries_.emplace_back(std::string(key), JsonValue()).second;
}

std::pair<JsonMap::iterator, bool> JsonMap::emplace(std::string key, JsonValue value) {
  // The search is written out because the caller needs an iterator, which Find does not give.
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->first == key) return {it, false};
  entries_.emplace_back(std::move(key), std::move(value));
  // Taken after the append, because growing the vector invalidates earlier iterators.
  return {entries_.end() - 1, true};
}

bool JsonMap::Erase(std::string_view key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == key) {
      // Later entries shift down and the iterator becomes invalid, hence the immediate return.
      // Keys are unique, so one removal is enough.
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

bool operator==(const JsonMap& a, const JsonMap& b) {
  // Compares entry by entry in order, so {a:1, b:2} and {b:2, a:1} are not equal.
  return a.entries_ == b.entries_;
}

// ---- JsonValue -------------------------------------------------------------------------------

namespace {

// Being noreturn lets the typed accessors below end on this call without a return value.
[[noreturn]] void ThrowType(const char* wanted) {
  throw JsonError(std::string("JSON value is not ") + wanted);
}

}  // namespace

// Widening 0.1f directly would give about 0.100000001490116. Going through the shortest text "0.1"
// and reading that as a double gives 0.1 instead. The plain widening is only the starting value of
// d.
JsonValue::JsonValue(float v) {
  char buf[32];
  auto res = FloatToChars(buf, buf + sizeof buf, v);
  double d = v;
  DoubleFromChars(buf, res.ptr, d);
  v_ = d;
}

bool JsonValue::AsBool() const {
  if (auto* p = std::get_if<bool>(&v_)) return *p;
  ThrowType("a boolean");
}

int64_t JsonValue::AsInt() const {
  if (auto* p = std::get_if<int64_t>(&v_)) return *p;
  // IsInt is true for these values too, so a caller that may meet them has to ask IsBigUnsigned
  // before calling AsInt.
  if (std::holds_alternative<uint64_t>(v_))
    throw JsonError("JSON integer does not fit a 64-bit signed integer");
  ThrowType("an integer");
}

double JsonValue::AsDouble() const {
  if (auto* p = std::get_if<double>(&v_)) return *p;
  // Integers beyond 2^53 may be rounded here: 9007199254740993 becomes 9007199254740992.
  if (auto* p = std::get_if<int64_t>(&v_)) return static_cast<double>(*p);
  if (auto* p = std::get_if<uint64_t>(&v_)) return static_cast<double>(*p);
  ThrowType("a number");
}

const std::string& JsonValue::AsString() const {
  if (auto* p = std::get_if<std::string>(&v_)) return *p;
  ThrowType("a string");
}

const JsonList& JsonValue::AsList() const {
  if (auto* p = std::get_if<JsonList>(&v_)) return *p;
  ThrowType("a list");
}

JsonList& JsonValue::AsList() {
  if (auto* p = std::get_if<JsonList>(&v_)) return *p;
  ThrowType("a list");
}

const JsonMap& JsonValue::AsMap() const {
  if (auto* p = std::get_if<JsonMap>(&v_)) return *p;
  ThrowType("a map");
}

JsonMap& JsonValue::AsMap() {
  if (auto* p = std::get_if<JsonMap>(&v_)) return *p;
  ThrowType("a map");
}

// Unlike AsMap this does not throw on another type, so optional members can be probed with a null
// check alone.
const JsonValue* JsonValue::Find(std::string_view key) const {
  if (auto* p = std::get_if<JsonMap>(&v_)) return p->Find(key);
  return nullptr;
}

// ---- Reader ----------------------------------------------------------------------------------

// Reads one value token by token with one character of look-ahead.
class JsonReader {
 public:
  // Only a view is kept, so the text must outlive the reader.
  explicit JsonReader(std::string_view text) : s_(text) {}

  JsonValue ParseValue() { return ParseByToken(NextToken()); }

 private:
  // NONE stands both for text that ran out after white space and for a word that is not
  // recognised.
  enum class Token {
    NONE = 0,
    CURLY_OPEN = 1,
    CURLY_CLOSE = 2,
    SQUARED_OPEN = 3,
    SQUARED_CLOSE = 4,
    COLON = 5,
    COMMA = 6,
    STRING = 7,
    NUMBER = 8,
    TRUE = 9,
    FALSE = 10,
    NULL_ = 11,
  };

  static constexpr bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static constexpr bool IsWordBreak(char c) {
    return IsWhite(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' ||
           c == '"';
  }
  bool AtEnd() const { return pos_ >= s_.size(); }

  [[noreturn]] void Fail(const char* what) const {
    throw JsonError(std::string(what) + " at offset " + std::to_string(pos_));
  }

  // Commas, closing brackets and words are consumed here. Opening brackets, quotes, colons and
  // numbers stay at pos_ for the caller, which must step over them itself; otherwise the next call
  // returns the same token again.
  Token NextToken() {
    // Running out of text right where a token is due is an error; running out after white
    // space only ends the reading.
    if (AtEnd()) Fail("JSON text ends where a value is expected");
    while (IsWhite(s_[pos_])) {
      if (++pos_ >= s_.size()) return Token::NONE;
    }
    switch (s_[pos_]) {
      case '{':
        return Token::CURLY_OPEN;
      case '}':
        ++pos_;
        return Token::CURLY_CLOSE;
      case '[':
        return Token::SQUARED_OPEN;
      case ']':
        ++pos_;
        return Token::SQUARED_CLOSE;
      case ',':
        ++pos_;
        return Token::COMMA;
      case '"':
        return Token::STRING;
      case ':':
        return Token::COLON;
      case '-':
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9':
        return Token::NUMBER;
      default:
        break;
    }
    // The match is case-sensitive, so True gives NONE. The word is consumed whether or not it is
    // known.
    std::string_view word = NextWord();
    if (word == "true") return Token::TRUE;
    if (word == "false") return Token::FALSE;
    if (word == "null") return Token::NULL_;
    return Token::NONE;
  }

  std::string_view NextWord() {
    // Both callers start on a character that is not a word break, so the word is never empty and
    // reading moves forward.
    size_t start = pos_;
    while (pos_ < s_.size() && !IsWordBreak(s_[pos_])) ++pos_;
    return s_.substr(start, pos_ - start);
  }

  JsonValue ParseByToken(Token token) {
    switch (token) {
      case Token::STRING:
        return ParseString();
      case Token::NUMBER:
        return ParseNumber();
      case Token::CURLY_OPEN:
        return ParseObject();
      case Token::SQUARED_OPEN:
        return ParseArray();
      case Token::TRUE:
        return true;
      case Token::FALSE:
        return false;
      // Besides null, this takes stray punctuation and NONE, so a text holding only an unknown
      // word reads as none.
      default:
        return {};
    }
  }

  // One level of nesting for as long as it lives, however the list or map reading ends.
  class Nesting {
   public:
    explicit Nesting(JsonReader& r) : r_(r) {
      // The outermost list or map is level 1, so level 512 is accepted and level 513 fails. This
      // bounds the recursion through ParseValue and ParseByToken.
      if (++r_.depth_ > JSONUtility::kMaxDepth) {
        // A constructor that throws gets no destructor call, so the count is undone by hand.
        --r_.depth_;
        r_.Fail("JSON nesting is too deep");
      }
    }
    ~Nesting() { --r_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    JsonReader& r_;
  };

  JsonValue ParseObject() {
    Nesting nesting(*this);
    ++pos_;  // '{'
    JsonMap map;
    // Large objects get a key index so repeated keys stay cheap to find.
    std::unique_ptr<std::unordered_map<std::string, size_t>> index;
    while (true) {
      Token token = NextToken();
      // The pairs read so far are dropped. Text cut off as {"a":1 followed by a space comes here
      // and gives none, while the same text without the space makes NextToken throw.
      if (token == Token::NONE) return {};
      if (token == Token::COMMA) continue;
      if (token == Token::CURLY_CLOSE) break;
      std::string key = ParseString();
      if (NextToken() != Token::COLON) return {};
      ++pos_;  // ':'
      JsonValue value = ParseValue();
      auto& entries = map.entries_;
      // The first 16 distinct keys go through the linear Set. The index is then built once from
      // key to position, and the positions stay valid because nothing is erased while reading.
      if (!index && entries.size() >= 16) {
        index = std::make_unique<std::unordered_map<std::string, size_t>>();
        for (size_t i = 0; i < entries.size(); ++i) index->emplace(entries[i].first, i);
      }
      if (index) {
        // The current size is the position a new entry is about to take. The key is copied into
        // the index, since it may be moved into the entry next. A repeated key overwrites the
        // value at its first position, just as Set does.
        auto [it, added] = index->emplace(key, entries.size());
        if (added)
          entries.emplace_back(std::move(key), std::move(value));
        else
          entries[it->second].second = std::move(value);
      } else {
        map.Set(std::move(key), std::move(value));
      }
    }
    return map;
  }

  JsonValue ParseArray() {
    Nesting nesting(*this);
    ++pos_;  // '['
    JsonList list;
    while (true) {
      Token token = NextToken();
      // An unknown word makes the whole list none, so [1,foo,2] does not give a shorter list.
      if (token == Token::NONE) return {};
      if (token == Token::COMMA) continue;
      if (token == Token::SQUARED_CLOSE) break;
      // A ':' is never consumed here, so the array could not end: it reads as none instead.
      if (token == Token::COLON) return {};
      // A stray '}' has already been consumed and adds a none item: [1}2] reads as 1, none, 2.
      list.push_back(ParseByToken(token));
    }
    return list;
  }

  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hex digits at `at`, or -1.
  int HexUnitAt(size_t at) const {
    // Checked first so that the loop below never reads past the end of the text.
    if (at + 4 > s_.size()) return -1;
    int v = 0;
    for (size_t k = 0; k < 4; ++k) {
      int h = HexValue(s_[at + k]);
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    return v;
  }

  void ParseUnicodeEscape(std::string& out) {
    // pos_ must already be past the 'u', as ParseString leaves it.
    int unit = HexUnitAt(pos_);
    if (unit < 0) Fail("JSON \\u escape without four hexadecimal digits");
    pos_ += 4;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // A high surrogate pairs with an immediately following \u low surrogate.
      if (pos_ + 1 < s_.size() && s_[pos_] == '\\' && s_[pos_ + 1] == 'u') {
        int low = HexUnitAt(pos_ + 2);
        // A result of -1 fails this test as well. The second escape is then left unread, and
        // ParseString meets it next and reports it if it is malformed.
        if (low >= 0xDC00 && low <= 0xDFFF) {
          pos_ += 6;
          AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                              (static_cast<char32_t>(low) - 0xDC00));
          return;
        }
      }
      AppendUtf8(out, kReplacementChar);
      return;
    }
    // A lone low surrogate has no character either.
    AppendUtf8(out, static_cast<char32_t>(unit));
  }

  std::string ParseString() {
    std::string out;
    if (!AtEnd()) ++pos_;  // the opening quote, whatever character it is
    while (!AtEnd()) {
      // Plain characters are copied as one run up to the next quote or backslash; raw line breaks
      // and non-ASCII bytes pass through unchanged.
      size_t run = pos_;
      while (pos_ < s_.size() && s_[pos_] != '"' && s_[pos_] != '\\') ++pos_;
      out.append(s_.data() + run, pos_ - run);
      if (AtEnd()) break;
      char c = s_[pos_++];
      if (c == '"') break;
      // A backslash.
      if (AtEnd()) break;
      c = s_[pos_++];
      switch (c) {
        case '"':
        case '\\':
        case '/':
          out += c;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          ParseUnicodeEscape(out);
          break;
        default:
          break;  // unknown escapes drop both characters
      }
    }
    return out;
  }

  // A word with a point or an exponent is floating; an integer too large for 64 bits reads as
  // the floating value nearest to it, so whatever the writer writes reads back as a number.
  JsonValue ParseNumber() {
    // The spelling decides the type: 1 gives an Int and 1.0 a Double. The order matters, because
    // IsDigits is consulted only once ParseInt64 has refused the word.
    std::string_view word = NextWord();
    if (word.find_first_of(".eE") != std::string_view::npos) return ParseDouble(word).value_or(0.0);
    if (auto i = ParseInt64(word)) return *i;
    if (IsDigits(word)) return ParseDouble(word).value_or(0.0);
    return int64_t{0};
  }

  static bool IsDigits(std::string_view word) {
    if (!word.empty() && word.front() == '-') word.remove_prefix(1);
    // A lone '-' has nothing left at this point and does not count as digits, which keeps it away
    // from ParseDouble.
    if (word.empty()) return false;
    for (char c : word)
      if (c < '0' || c > '9') return false;
    return true;
  }

  std::string_view s_;
  // A byte offset that only moves forward and never exceeds the text's size.
  size_t pos_ = 0;
  // Changed only by Nesting, so it is back at 0 once the outermost list or map is done.
  int depth_ = 0;
};

// ---- Writer ----------------------------------------------------------------------------------

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendUnitEscape(std::string& out, uint32_t unit) {
  char esc[6] = {'\\',
                 'u',
                 kHex[(unit >> 12) & 0xF],
                 kHex[(unit >> 8) & 0xF],
                 kHex[(unit >> 4) & 0xF],
                 kHex[unit & 0xF]};
  out.append(esc, 6);
}

void AppendStringForm(std::string& out, std::string_view text) {
  out += '"';
  size_t i = 0;
  while (i < text.size()) {
    size_t run = i;
    while (i < text.size()) {
      unsigned char b = static_cast<unsigned char>(text[i]);
      // Only printable ASCII other than the quote and backslash is copied as it is; 0x7F is
      // escaped too.
      if (b < 0x20 || b > 0x7E || b == '"' || b == '\\') break;
      ++i;
    }
    out.append(text.data() + run, i - run);
    if (i >= text.size()) break;
    unsigned char b = static_cast<unsigned char>(text[i]);
    switch (b) {
      case '"':
        out += "\\\"";
        ++i;
        continue;
      case '\\':
        out += "\\\\";
        ++i;
        continue;
      case '\b':
        out += "\\b";
        ++i;
        continue;
      case '\t':
        out += "\\t";
        ++i;
        continue;
      case '\n':
        out += "\\n";
        ++i;
        continue;
      case '\f':
        out += "\\f";
        ++i;
        continue;
      case '\r':
        out += "\\r";
        ++i;
        continue;
      default:
        break;
    }
    if (b < 0x80) {
      AppendUnitEscape(out, b);
      ++i;
      continue;
    }
    // There is no ++i on this path: the loop relies on the decoder to move i past the character.
    char32_t cp = DecodeUtf8(text, i);
    // The reverse of the reader's pairing: 0x1F600 less 0x10000 is 0xF600, which splits into
    // 0xD83D and 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      AppendUnitEscape(out, 0xD800 + (cp >> 10));
      AppendUnitEscape(out, 0xDC00 + (cp & 0x3FF));
    } else {
      AppendUnitEscape(out, cp);
    }
  }
  out += '"';
}

// Appends to out and calls itself for nested items. kMaxDepth is not applied here, so a tree built
// in code can be nested deeper than Deserialize accepts.
void Write(const JsonValue& value, std::string& out) {
  switch (value.type()) {
    case JsonValue::Type::None:
      out += "null";
      return;
    case JsonValue::Type::Bool:
      out += value.AsBool() ? "true" : "false";
      return;
    case JsonValue::Type::Int: {
      // The longest values, -9223372036854775808 and 18446744073709551615, take 20 characters, so
      // the conversion always fits.
      char buf[24];
      // The large unsigned kind has to be picked out first, because AsInt throws on it.
      auto res = value.IsBigUnsigned() ? std::to_chars(buf, buf + sizeof buf, value.AsBigUnsigned())
                                       : std::to_chars(buf, buf + sizeof buf, value.AsInt());
      out.append(buf, res.ptr);
      return;
    }
    case JsonValue::Type::Double: {
      // JSON has no infinity or NaN: an infinity is written as the largest finite value of its
      // sign (it reads back as a number), NaN as null.
      double d = value.AsDouble();
      if (std::isnan(d))
        out += "null";
      else if (std::isinf(d))
        AppendDouble(out, std::copysign(std::numeric_limits<double>::max(), d));
      else
        AppendDouble(out, d);
      return;
    }
    case JsonValue::Type::String:
      AppendStringForm(out, value.AsString());
      return;
    case JsonValue::Type::List: {
      out += '[';
      bool first = true;
      for (const auto& item : value.AsList()) {
        if (!first) out += ',';
        first = false;
        Write(item, out);
      }
      out += ']';
      return;
    }
    case JsonValue::Type::Map: {
      out += '{';
      bool first = true;
      // Members come out in insertion order, so equal maps give the same text.
      for (const auto& [key, item] : value.AsMap()) {
        if (!first) out += ',';
        first = false;
        AppendStringForm(out, key);
        out += ':';
        Write(item, out);
      }
      out += '}';
      return;
    }
  }
}

}  // namespace

JsonValue JSONUtility::Deserialize(std::string_view text) {
  // Only the first value is read, so "1 2" gives 1.
  return JsonReader(text).ParseValue();
}

std::string JSONUtility::Serialize(const JsonValue& value) {
  std::string out;
  Write(value, out);
  return out;
}

void JSONUtility::Serialize(const JsonValue& value, std::string& out) {
  // Text already in out is kept and the JSON follows it; a caller reusing a buffer must clear it
  // first.
  Write(value, out);
}

}  // namespace chipfall

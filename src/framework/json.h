// JSONUtility: the lenient JSON reader and the compact writer for key-value exchange forms.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace chipfall {

/// The reader met text it cannot read at all (it ended where a value was expected, a bad \u
/// escape, nesting too deep); callers treat the document as unreadable.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonValue;

/// A map from text to value that keeps insertion order; setting an existing key replaces its
/// value in place.
class JsonMap {
 public:
  using Entry = std::pair<std::string, JsonValue>;
  using iterator = std::vector<Entry>::iterator;
  using const_iterator = std::vector<Entry>::const_iterator;

  JsonMap() = default;
  JsonMap(std::initializer_list<Entry> entries);

  // Defined below JsonValue, which must be complete first.
  size_t size() const;
  bool empty() const;
  iterator begin();
  iterator end();
  const_iterator begin() const;
  const_iterator end() const;

  /// The value under the key, or nullptr.
  JsonValue* Find(std::string_view key);
  const JsonValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  /// Replaces the value of an existing key in place, else appends the pair.
  JsonValue& Set(std::string key, JsonValue value);
  /// The value under the key, appended as none when missing.
  JsonValue& operator[](std::string_view key);
  /// For generic map helpers: inserts only when the key is new.
  std::pair<iterator, bool> emplace(std::string key, JsonValue value);
  bool Erase(std::string_view key);
  void reserve(size_t n);

  friend bool operator==(const JsonMap& a, const JsonMap& b);

 private:
  friend class JsonReader;
  std::vector<Entry> entries_;
};

using JsonList = std::vector<JsonValue>;

/// One value of a JSON tree: none, boolean, integer, floating point, text, list or map.
class JsonValue {
 public:
  enum class Type { None, Bool, Int, Double, String, List, Map };

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool v) : v_(v) {}
  /// Every integer kind but char (a char is a one-character text).
  template <typename I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> &&
                                             !std::is_same_v<I, char>,
                                         int> = 0>
  JsonValue(I v) {
    // An unsigned value above the signed range keeps its own kind, so it is written exactly.
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
      if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        v_ = static_cast<uint64_t>(v);
        return;
      }
    }
    v_ = static_cast<int64_t>(v);
  }
  JsonValue(double v) : v_(v) {}
  /// Stored as the double nearest to the float's shortest decimal form, so 0.1f writes as 0.1.
  JsonValue(float v);
  JsonValue(char c) : v_(std::string(1, c)) {}
  JsonValue(const char* s) : v_(std::string(s)) {}
  JsonValue(std::string_view s) : v_(std::string(s)) {}
  JsonValue(std::string s) : v_(std::move(s)) {}
  JsonValue(JsonList list) : v_(std::move(list)) {}
  JsonValue(JsonMap map) : v_(std::move(map)) {}

  /// A large unsigned integer is of type Int; AsDouble reads it, AsInt refuses it.
  Type type() const {
    return v_.index() == kBigUnsigned ? Type::Int : static_cast<Type>(v_.index());
  }
  bool IsNone() const { return type() == Type::None; }
  bool IsBool() const { return type() == Type::Bool; }
  bool IsInt() const { return type() == Type::Int; }
  bool IsDouble() const { return type() == Type::Double; }
  bool IsNumber() const { return IsInt() || IsDouble(); }
  bool IsString() const { return type() == Type::String; }
  bool IsList() const { return type() == Type::List; }
  bool IsMap() const { return type() == Type::Map; }

  /// Typed access; a value of another type throws JsonError. AsDouble also takes integers.
  bool AsBool() const;
  int64_t AsInt() const;
  double AsDouble() const;
  const std::string& AsString() const;
  const JsonList& AsList() const;
  JsonList& AsList();
  const JsonMap& AsMap() const;
  JsonMap& AsMap();

  /// An unsigned integer above the signed 64-bit range (type Int, refused by AsInt).
  bool IsBigUnsigned() const { return v_.index() == kBigUnsigned; }
  uint64_t AsBigUnsigned() const { return std::get<kBigUnsigned>(v_); }

  /// The member of a map value, or nullptr (also when this is not a map).
  const JsonValue* Find(std::string_view key) const;

  friend bool operator==(const JsonValue& a, const JsonValue& b) { return a.v_ == b.v_; }

 private:
  static constexpr size_t kBigUnsigned = 7;
  std::variant<std::monostate, bool, int64_t, double, std::string, JsonList, JsonMap, uint64_t> v_;
};

/// The reader and writer. Reading is lenient (missing or repeated commas, unterminated strings
/// and trailing text are accepted; much that cannot be read gives none); writing is compact.
class JSONUtility {
 public:
  /// Deepest nesting of lists and maps the reader accepts before failing.
  static constexpr int kMaxDepth = 512;

  /// Reads one value from the text and ignores anything after it. Throws JsonError when the
  /// text ends where a value is expected (an empty text included), on a \u escape without four
  /// hexadecimal digits, or on nesting deeper than kMaxDepth.
  static JsonValue Deserialize(std::string_view text);
  /// Compact JSON text; non-ASCII text is written as \u escapes of its UTF-16 code units.
  static std::string Serialize(const JsonValue& value);
  static void Serialize(const JsonValue& value, std::string& out);
};

inline size_t JsonMap::size() const {
  return entries_.size();
}
inline bool JsonMap::empty() const {
  return entries_.empty();
}
inline JsonMap::iterator JsonMap::begin() {
  return entries_.begin();
}
inline JsonMap::iterator JsonMap::end() {
  return entries_.end();
}
inline JsonMap::const_iterator JsonMap::begin() const {
  return entries_.begin();
}
inline JsonMap::const_iterator JsonMap::end() const {
  return entries_.end();
}
inline void JsonMap::reserve(size_t n) {
  entries_.reserve(n);
}

inline JsonMap::JsonMap(std::initializer_list<Entry> entries) {
  entries_.reserve(entries.size());
  for (const auto& e : entries) Set(e.first, e.second);
}

}  // namespace chipfall

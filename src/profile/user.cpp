// Player records: current level, scores and the friend reader.
#include "profile/user.h"

#include <charconv>
#include <limits>

#include "platform/log.h"

namespace chipfall {

// Answers questions about a player's levels from the `sessions` map and fills that map from JSON.
// FriendUser::DeserializeJSON parses a record, copies its identity fields and passes the map to
// ReadScores, which uses the strict number readers. Their exceptions end in its catch block, so a
// bad record yields no user.
int32_t User::level() const {
  // Keys are in ascending order, so the first win met from the back is the highest: wins at 1, 2
  // and 5 give 6, whatever the gaps.
  for (auto it = sessions.rbegin(); it != sessions.rend(); ++it)
    if (it->second.bestScore > 0) return it->first + 1;
  return 1;
}

int32_t User::GetScore(int32_t levelNumber) const {
  auto it = sessions.find(levelNumber);
  return it == sessions.end() ? 0 : it->second.bestScore;
}

bool ParseInt32(std::string_view text, int32_t& out) {
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first foreign character, so "12x" must be caught by the end check;
  // `out` already holds 12 by then.
  return ec == std::errc() && p == text.data() + text.size();
}

int32_t JsonToInt32(const JsonValue& value, std::string_view what) {
  if (!value.IsInt()) throw JsonError(std::string(what) + " is not a whole number");
  int64_t v = value.AsInt();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw JsonError(std::string(what) + " does not fit 32 bits: " + std::to_string(v));
  return static_cast<int32_t>(v);
}

void User::ReadScores(const JsonMap& root) {
  const JsonValue* score = root.Find("score");
  if (!score || score->IsNone()) return;
  for (const auto& [key, v] : score->AsMap()) {
    int32_t levelNumber = 0;
    if (!ParseInt32(key, levelNumber)) throw JsonError("score key \"" + key + "\" is not a level");
    // Sets only the best score; the counts of a new entry stay 0.
    sessions[levelNumber].bestScore = JsonToInt32(v, "score of level " + key);
  }
}

std::optional<FriendUser> FriendUser::DeserializeJSON(std::string_view text) {
  try {
    JsonValue root = JSONUtility::Deserialize(text);
    const JsonMap& map = root.AsMap();
    FriendUser user;
    // An absent or null field keeps its default, but one of the wrong type rejects the whole
    // record.
    if (const JsonValue* v = map.Find("userID"); v && !v->IsNone()) user.userID = v->AsString();
    if (const JsonValue* v = map.Find("fbID"); v && !v->IsNone()) user.facebookID = v->AsString();
    if (const JsonValue* v = map.Find("name"); v && !v->IsNone()) user.name = v->AsString();
    user.ReadScores(map);
    return user;
  } catch (const std::exception& e) {
    Log::Error(std::string("friend record unreadable: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace chipfall

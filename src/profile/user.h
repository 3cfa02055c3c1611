// A player record: per-level statistics and identity; base of the current player and friends.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/json.h"

namespace chipfall {

/// Any player's record.
class User {
 public:
  /// One level's play counts.
  struct LevelStatistic {
    /// Highest winning score; 0 while the level has never been won.
    int32_t bestScore = 0;
    /// Sessions played (won, lost or left).
    int32_t totalCount = 0;
    int32_t successedCount = 0;
    int32_t failedCount = 0;
    /// Sessions left before the end.
    int32_t escapedCount = 0;

    bool complete() const { return bestScore > 0; }
    friend bool operator==(const LevelStatistic&, const LevelStatistic&) = default;
  };

  virtual ~User() = default;

  /// Level number to its statistic.
  std::map<int32_t, LevelStatistic> sessions;
  std::string facebookID;
  std::string name;

  /// The level played next: 1 + the highest won level; 1 when none is won.
  int32_t level() const;
  /// The level's best score; 0 when it has no statistic.
  int32_t GetScore(int32_t levelNumber) const;

 protected:
  /// Reads the "score" object (level number as text to best score) into `sessions`; throws
  /// JsonError on a key or value that is not a whole number in range.
  void ReadScores(const JsonMap& root);
};

/// Another player's record from the online service.
class FriendUser : public User {
 public:
  std::string userID;
  bool fake = false;

  /// Reads "userID", "fbID", "name" and "score"; logs a failure and gives none.
  static std::optional<FriendUser> DeserializeJSON(std::string_view text);
};

/// A whole number in 32 bits from a JSON value (throws JsonError naming `what` otherwise).
int32_t JsonToInt32(const JsonValue& value, std::string_view what);
/// A whole decimal number in 32 bits; false for anything else.
bool ParseInt32(std::string_view text, int32_t& out);

}  // namespace chipfall

// An availability condition of a shop entry: two values compared by an operator.
#pragma once

#include <string>

#include "framework/item_id.h"

namespace chipfall {

class Config;

/// Compares value A with value B. A value is a number, the player's count of an item, or a
/// named value of the reference table (Reference).
class Comparer {
 public:
  enum class Operator { Less = 0, Greater = 1, Equal = 2, EqualLess = 3, EqualGreater = 4 };

  struct Value {
    enum class Source { Number = 0, Item = 1, Reference = 2 };
    Source source = Source::Number;
    int value = 1;
    std::string reference;
    ItemID compareItemID = ItemID::coin;

    /// Number: `value`; Item: the player's count (0 without a player); Reference: the named
    /// value (0 for an unknown name).
    int Get() const;
    /// Reads "source", "value", "reference" and "item" of a <a> or <b> element; false when
    /// something was reported.
    bool Configure(Config& config);
  };

  Operator comparionOperator = Operator::Less;
  Value valueA;
  Value valueB;

  bool GetResult() const;
  /// Reads "operator" and the <a> and <b> children; false when something was reported.
  bool Configure(Config& config);
};

}  // namespace chipfall

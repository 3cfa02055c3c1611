// The error thrown when a level document cannot be read: names the place and what is wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace chipfall {

/// A level document (or a part of one) that cannot be read. what() is "FILE:LINE: description",
/// or the description alone when the place is unknown.
class LevelFormatError : public std::runtime_error {
 public:
  LevelFormatError(std::string where, std::string description);

  /// "FILE:LINE" of the offending element; empty when unknown.
  const std::string& where() const { return where_; }
  const std::string& description() const { return description_; }

 private:
  std::string where_;
  std::string description_;
};

}  // namespace chipfall

// The error thrown when a text form (coordinate, range, level value) cannot be read.
#pragma once

#include <stdexcept>

namespace chipfall {

/// A text did not have the form its reader expects; the message names the text and the form.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace chipfall

// The error thrown when a level document cannot be read.
#include "level/level_format_error.h"

#include <utility>

namespace chipfall {

LevelFormatError::LevelFormatError(std::string where, std::string description)
    : std::runtime_error(where.empty() ? description : where + ": " + description),
      where_(std::move(where)),
      description_(std::move(description)) {}

}  // namespace chipfall

// Reading content and data files safely: regular files only, up to a size limit.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace chipfall {

/// The largest content file (level, template, language, scene or sound file) that is read.
inline constexpr size_t kMaxContentFileBytes = 1024 * 1024;

/// The bytes of a regular file of at most `maxBytes` bytes. Anything else (a folder, a FIFO, a
/// device, a link to one, a file that is too large or cannot be read) gives nothing and sets
/// `error` to a sentence saying why, such as "is a FIFO, not a regular file" (without the path).
/// Never blocks on a FIFO and never reads more than `maxBytes` + 1 bytes.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxBytes,
                                           std::string* error);

}  // namespace chipfall

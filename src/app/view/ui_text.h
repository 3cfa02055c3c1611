// The player-facing texts of the screens, looked up by key in the language files.
#pragma once

#include <string>
#include <string_view>

namespace chipfall {

/// The text of `key` in the current language.
std::string UiText(std::string_view key);
/// The text of `key` with "{0}" replaced by `value`.
std::string UiText(std::string_view key, const std::string& value);

}  // namespace chipfall

// Locale-independent number text: shortest round-trip decimals and strict integer reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chipfall {

/// Appends the shortest text that reads back as `value`, with "." as the decimal point and the
/// exponent form (1E+20, 1E-05) for values of 1E+15 and above or below 1E-04.
void AppendDouble(std::string& out, double value);
/// The same for a single-precision value; the exponent form starts at 1E+07.
void AppendFloat(std::string& out, float value);
std::string FormatDouble(double value);
std::string FormatFloat(float value);

/// Reads the whole text as a decimal integer with an optional leading '-'; nothing on any other
/// character or when the value does not fit.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
/// Reads the whole text as a decimal floating-point number (optional '-', digits, '.', exponent).
/// Values too large for a double give +/-infinity, values too small 0.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace chipfall

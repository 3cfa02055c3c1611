// Floating-point numbers to text and back, the same on every platform.
#pragma once

#include <charconv>

namespace chipfall {

/// These give the exact forms of std::to_chars and std::from_chars without a format argument,
/// done with our own code, since some C++ libraries (the browser build's) have no
/// floating-point to_chars: so numbers print and read the same everywhere.
///
/// Writing gives the shortest text that reads back as the value, fixed or with an exponent
/// ("1e+20", "1e-05"), whichever is shorter, fixed on a tie; "inf", "-inf", "nan" and "-0" as
/// they are. Too small a buffer gives errc::value_too_large.
std::to_chars_result DoubleToChars(char* first, char* last, double value);
std::to_chars_result FloatToChars(char* first, char* last, float value);

/// Reading takes an optional '-', digits with an optional '.', an optional exponent, and "inf",
/// "infinity" and "nan" in any case; no '+', no blanks, no hexadecimal. `ptr` is after the
/// longest number at the start (first with errc::invalid_argument when there is none). A value
/// beyond the type's range, or one that rounds to zero from non-zero digits, gives
/// errc::result_out_of_range and leaves `value` as it was.
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

/// The shortest decimal digits that read back as a finite, non-zero value: the value's
/// magnitude is d1.d2d3... * 10^exponent; no trailing zeros.
struct ShortestDecimal {
  char digits[24];
  int count = 0;
  int exponent = 0;
};
ShortestDecimal ShortestDigits(double value);
ShortestDecimal ShortestDigits(float value);

}  // namespace chipfall

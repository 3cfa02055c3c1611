// Chip colours: the six physical colours and the three special markers, with their helpers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/color.h"

namespace chipfall {

/// Files store the integer value. Values below 100 are physical colours.
enum class ItemColor : int32_t {
  Red = 0,
  Green = 1,
  Blue = 2,
  Yellow = 3,
  Purple = 4,
  Orange = 5,
  Unknown = 100,    ///< still to be chosen when the board is built
  Uncolored = 101,  ///< the piece has no colour
  Universal = 102,  ///< matches every colour
};

namespace ItemColorUtils {

inline constexpr std::array<ItemColor, 6> physiscalColors = {ItemColor::Red,    ItemColor::Green,
                                                             ItemColor::Blue,   ItemColor::Yellow,
                                                             ItemColor::Purple, ItemColor::Orange};
inline constexpr std::array<ItemColor, 9> allColors = {
    ItemColor::Red,     ItemColor::Green,     ItemColor::Blue,
    ItemColor::Yellow,  ItemColor::Purple,    ItemColor::Orange,
    ItemColor::Unknown, ItemColor::Uncolored, ItemColor::Universal};

constexpr bool IsPhysicalColor(ItemColor c) {
  return static_cast<int32_t>(c) < 100;
}
constexpr bool IsUnknown(ItemColor c) {
  return c == ItemColor::Unknown;
}
constexpr bool IsUniversalColor(ItemColor c) {
  return c == ItemColor::Universal;
}
constexpr bool IsMatchableColor(ItemColor c) {
  return IsPhysicalColor(c) || IsUniversalColor(c);
}
/// Both matchable, and equal or either one Universal.
constexpr bool IsMatchWith(ItemColor a, ItemColor b) {
  return IsMatchableColor(a) && IsMatchableColor(b) &&
         (a == b || IsUniversalColor(a) || IsUniversalColor(b));
}
/// Physical or Unknown: a colour still to be chosen counts as coloured.
constexpr bool IsColored(ItemColor c) {
  return IsPhysicalColor(c) || IsUnknown(c);
}

}  // namespace ItemColorUtils

namespace RealColors {
/// Display colour of a physical colour; white for every other value.
Color Get(ItemColor color);
}  // namespace RealColors

/// 'R', 'G', 'B', 'Y', 'P', 'O' for the physical colours, '?' otherwise (board dumps, traces).
char ItemColorLetter(ItemColor color);
/// The enumerator name ("Red", "Universal"); empty for a value outside the enumeration.
std::string_view ItemColorName(ItemColor color);

}  // namespace chipfall

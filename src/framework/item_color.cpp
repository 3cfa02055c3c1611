// Chip colours: the six physical colours and the three special markers, with their helpers.
#include "framework/item_color.h"

namespace chipfall {

// Turns a colour value into its display colour, its one-letter code or its name through three
// independent switches that share no state. The first two list the six physical colours and leave
// the rest to the default, so Unknown, Uncolored, Universal and stray integers give white or '?'.
// The name lookup instead has a case for each of the nine enumerators, so a new colour needs an
// entry in all three.
Color RealColors::Get(ItemColor color) {
  switch (color) {
    case ItemColor::Red:
      return {0.85f, 0.11f, 0.0f, 1.0f};
    case ItemColor::Green:
      return {0.59f, 0.9f, 0.09f, 1.0f};
    case ItemColor::Blue:
      return {0.04f, 0.41f, 0.99f, 1.0f};
    case ItemColor::Yellow:
      return {1.0f, 0.84f, 0.0f, 1.0f};
    case ItemColor::Purple:
      return {0.95f, 0.09f, 0.98f, 1.0f};
    case ItemColor::Orange:
      return {1.0f, 0.39f, 0.0f, 1.0f};
    default:
      return Color::White();
  }
}

char ItemColorLetter(ItemColor color) {
  switch (color) {
    case ItemColor::Red:
      return 'R';
    case ItemColor::Green:
      return 'G';
    case ItemColor::Blue:
      return 'B';
    case ItemColor::Yellow:
      return 'Y';
    case ItemColor::Purple:
      return 'P';
    case ItemColor::Orange:
      return 'O';
    default:
      return '?';
  }
}

std::string_view ItemColorName(ItemColor color) {
  switch (color) {
    case ItemColor::Red:
      return "Red";
    case ItemColor::Green:
      return "Green";
    case ItemColor::Blue:
      return "Blue";
    case ItemColor::Yellow:
      return "Yellow";
    case ItemColor::Purple:
      return "Purple";
    case ItemColor::Orange:
      return "Orange";
    case ItemColor::Unknown:
      return "Unknown";
    case ItemColor::Uncolored:
      return "Uncolored";
    case ItemColor::Universal:
      return "Universal";
  }
  // Reached only by a value outside the enumeration, such as 7 cast from a stored integer.
  return {};
}

}  // namespace chipfall

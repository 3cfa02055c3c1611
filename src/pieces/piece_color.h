// Colour helpers shared by the coloured pieces: palette picks and the saved "color" attribute.
#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "framework/item_color.h"

namespace chipfall {

struct SlotContent;

namespace PieceColor {

/// A random colour of the current session's palette (the values of its colour mask); `fallback`
/// when there is no session or its palette is empty.
ItemColor RandomSessionColor(ItemColor fallback);
/// `held` when it is a physical colour, else a random palette colour.
ItemColor KeepPhysicalOrRandom(ItemColor held);
/// Writes `color` = the integer value of the colour on a saved piece element.
void Write(pugi::xml_node element, ItemColor color);
/// Reads the "color" attribute of a saved piece element into the "color" parameter of the
/// restored description (created when missing). A missing or malformed attribute throws
/// std::runtime_error naming the piece, which refuses the saved session.
void Read(pugi::xml_node element, SlotContent& slotContent, std::string_view pieceClass);

}  // namespace PieceColor
}  // namespace chipfall

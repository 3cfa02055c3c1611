// Reading a layered piece's "layer" from its level entry, with the range its kind allows.
#pragma once

#include <optional>
#include <pugixml.hpp>

#include "board/slot_content.h"

namespace chipfall::LayerSetting {

/// The "layer" of a level entry when it lies in 1..most; otherwise logs why the piece is left
/// out and returns nothing.
std::optional<int> Read(ISlotContent& piece, SlotContent& info, int most);
/// Leaves a piece out of the board: detached from its slot and killed, the level plays on.
void LeaveOut(ISlotContent& piece, const std::string& why);
/// Writes the attribute "layer" on a saved piece element.
void Write(pugi::xml_node element, int layer);
/// Reads the saved attribute "layer" back into the "layer" parameter; a missing or malformed
/// attribute is logged and leaves the parameter as it was.
void Restore(pugi::xml_node element, SlotContent& info, const char* pieceClass);

}  // namespace chipfall::LayerSetting

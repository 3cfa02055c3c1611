// Reading a layered piece's "layer" from its level entry, with the range its kind allows.
#include "pieces/layer_setting.h"

#include <string>

#include "board/slot.h"
#include "framework/xml_config.h"
#include "platform/log.h"

namespace chipfall::LayerSetting {

// Checks and carries the layer count between level data, saved XML and the piece. Read accepts a
// value in range or hands the piece to LeaveOut, which logs and kills it, so a caller given
// nullopt must not set the piece up further. Write and Restore are the saving pair.
void LeaveOut(ISlotContent& piece, const std::string& why) {
  std::string where = piece.slot ? " at " + piece.slot->position.ToString() : std::string();
  Log::Error(std::string(piece.ClassName()) + " \"" + piece.name + "\"" + where +
             " is left out: " + why);
  piece.Kill();
}

std::optional<int> Read(ISlotContent& piece, SlotContent& info, int most) {
  int layer = info["layer"].Int();
  // With most 3, a layer of 3 is returned, while 0 or 4 ends in LeaveOut.
  if (layer >= 1 && layer <= most) return layer;
  LeaveOut(piece, "its \"layer\" " + std::to_string(layer) + " is not 1.." + std::to_string(most));
  return std::nullopt;
}

void Write(pugi::xml_node element, int layer) {
  element.append_attribute("layer").set_value(layer);
}

void Restore(pugi::xml_node element, SlotContent& info, const char* pieceClass) {
  pugi::xml_attribute a = element.attribute("layer");
  int value = 0;
  // Returning here leaves info untouched, so a bad save never writes the placeholder 0.
  if (!a || !ParseIntText(a.value(), value)) {
    Log::Error(std::string("saved piece ") + pieceClass + " \"" + info.name +
               "\": the attribute \"layer\" is missing or not a number");
    return;
  }
  info["layer"].SetInt(value);
}

}  // namespace chipfall::LayerSetting

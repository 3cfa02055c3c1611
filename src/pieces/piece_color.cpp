// Colour helpers shared by the coloured pieces: palette picks and the saved "color" attribute.
#include "pieces/piece_color.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "board/session_info.h"
#include "framework/utils.h"
#include "framework/xml_config.h"
#include "level/slot_content.h"
#include "platform/log.h"

namespace chipfall::PieceColor {

// Supplies colours to coloured pieces and carries them through a save. Pieces without a fixed
// colour draw from the session's palette, falling back to the caller's colour. Write stores a
// colour as an integer, and Read accepts only integers that name a known colour.
ItemColor RandomSessionColor(ItemColor fallback) {
  auto& session = SessionInfo::current;
  if (!session) return fallback;
  std::vector<ItemColor> palette = session->colorMask.Values();
  ItemColor* pick = Utils::GetRandom(palette);
  return pick ? *pick : fallback;
}

ItemColor KeepPhysicalOrRandom(ItemColor held) {
  // When no palette is available the held colour comes back unchanged, so the result may still be
  // non-physical and callers must allow for that.
  if (ItemColorUtils::IsPhysicalColor(held)) return held;
  return RandomSessionColor(held);
}

void Write(pugi::xml_node element, ItemColor color) {
  element.append_attribute("color").set_value(static_cast<int>(color));
}

void Read(pugi::xml_node element, SlotContent& slotContent, std::string_view pieceClass) {
  LevelParameter& parameter = slotContent["color"];
  pugi::xml_attribute attribute = element.attribute("color");
  // Built before the checks so that both errors can name the piece and its place in the saved
  // text.
  std::string where = "saved piece " + std::string(pieceClass) + " \"" + slotContent.name +
                      "\" (element at offset " + std::to_string(element.offset_debug()) + ")";
  // A colour that cannot be read refuses the whole saved session, like its other bad values.
  if (!attribute) throw std::runtime_error(where + ": the attribute \"color\" is missing");
  int value = 0;
  const auto& known = ItemColorUtils::allColors;
  // The number is looked up only if parsing succeeded. An integer outside allColors is refused as
  // well, so the cast below cannot produce an unknown colour.
  bool valid = ParseIntText(attribute.value(), value) &&
               std::find(known.begin(), known.end(), static_cast<ItemColor>(value)) != known.end();
  if (!valid)
    throw std::runtime_error(where + ": the attribute \"color\" is not a colour value (\"" +
                             attribute.value() + "\")");
  parameter.ItemColor = static_cast<ItemColor>(value);
}

}  // namespace chipfall::PieceColor

// The coloured-piece base: the colour member with its template setting, its save and its restore.
#pragma once

#include <pugixml.hpp>

#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "framework/config.h"
#include "framework/item_color.h"
#include "level/slot_content.h"
#include "pieces/piece_color.h"

namespace chipfall {

/// A piece of the kind `Kind` (IChip, IBlock, ISlotModifier or a piece built on one) that has a
/// colour. Pieces with more state of their own call these overrides first.
template <class Kind>
class ColoredPiece : public Kind, public IColored {
 public:
  /// Colour of the template before set-up (setting "color"); then the piece's own colour.
  ItemColor _color = ItemColor::Unknown;

  void Configure(Config& config) override;
  /// Saves the colour as the "color" attribute.
  void Serialize(pugi::xml_node element) override;
  /// Restores the saved "color" attribute into the "color" parameter of the description.
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override;
  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }

 protected:
  /// Takes the colour and shows it.
  void TakeColor(ItemColor value) {
    _color = value;
    ISlotContent::Repaint(this, _color);
  }
  /// Takes the colour of the level entry's "color" parameter.
  void TakeColorOf(SlotContent& info) { TakeColor(info["color"].ItemColor); }
};

template <class Kind>
void ColoredPiece<Kind>::Configure(Config& config) {
  Kind::Configure(config);
  config.Value("color", _color);
}

template <class Kind>
void ColoredPiece<Kind>::Serialize(pugi::xml_node element) {
  PieceColor::Write(element, _color);
}

template <class Kind>
void ColoredPiece<Kind>::Deserialize(pugi::xml_node element, SlotContent& slotContent) {
  PieceColor::Read(element, slotContent, this->ClassName());
}

// Compiled once, in colored_piece.cpp.
extern template class ColoredPiece<IChip>;
extern template class ColoredPiece<IBlock>;
extern template class ColoredPiece<ISlotModifier>;

}  // namespace chipfall

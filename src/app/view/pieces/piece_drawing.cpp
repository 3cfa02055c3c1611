// The piece-drawing table.
#include "app/view/pieces/piece_drawing.h"

#include <utility>

#include "app/view/pieces/register_piece_drawings.h"
#include "framework/content.h"

namespace chipfall {

// Keeps the drawers by look and by class name and picks one for a piece. Registration fills both
// maps and the two fallbacks; a lookup tries the look, then the class, then the kind. Adding a key
// again replaces its drawer.
void PieceDrawingTable::AddClass(std::string className, PieceDrawer drawer) {
  byClass_[std::move(className)] = drawer;
}

void PieceDrawingTable::AddLook(std::string look, PieceDrawer drawer) {
  byLook_[std::move(look)] = drawer;
}

void PieceDrawingTable::SetFallback(ISlotContent::Kind kind, PieceDrawer drawer) {
  if (kind == ISlotContent::Kind::Chip) chip_ = drawer;
  if (kind == ISlotContent::Kind::Block) block_ = drawer;
}

PieceDrawer PieceDrawingTable::Find(ISlotContent& piece) const {
  return Find(piece, piece.original);
}

PieceDrawer PieceDrawingTable::Find(ISlotContent& piece, const Template* from) const {
  // The piece's own template may be null too, as for a prototype, so it is tested again below.
  if (!from) from = piece.original;
  if (!byLook_.empty() && from && !from->look.empty())
    if (auto it = byLook_.find(std::string_view(from->look)); it != byLook_.end())
      return it->second;
  // An unregistered look also ends up here, so a misspelled one falls back to the class drawing.
  if (auto it = byClass_.find(std::string_view(piece.ClassName())); it != byClass_.end())
    return it->second;
  // Modifiers without a drawing of their own (generators) are not drawn.
  if (piece.isModifier()) return nullptr;
  // This is null until SetFallback has run for the kind.
  return piece.isBlock() ? block_ : chip_;
}

const PieceDrawingTable& PieceDrawings() {
  // Built once; never changed afterwards, so every thread may read it.
  static const PieceDrawingTable table = [] {
    PieceDrawingTable t;
    RegisterPieceDrawings(t);
    return t;
  }();
  return table;
}

}  // namespace chipfall

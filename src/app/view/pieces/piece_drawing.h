// The piece-drawing table: how each piece kind is drawn, keyed by its template's "look" setting
// or its class, so adding a piece kind is one drawing file and one registration.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "board/slot_content.h"
#include "platform/canvas.h"

namespace chipfall {

/// How a piece looks this frame, worked out from its clips and state.
struct PieceLook {
  float scale = 1;  ///< of the cell-sized piece
  float alpha = 1;
  float glow = 0;   ///< 0..1 brightening (hints, presses)
  float flash = 0;  ///< 0..1 white burst ring of a piece being destroyed
};

/// One piece to draw, with the sizes every drawing needs.
struct PieceDraw {
  Canvas& canvas;
  ISlotContent& piece;
  Vec2 center;
  /// Half the cell size.
  float radius;
  /// The body's radius this frame: 0.8 of `radius`, times the look's scale.
  float r;
  /// The body's radius at rest (a chip drawing scales itself by the look).
  float restR;
  const PieceLook& look;
  /// The piece's colour (Uncolored for pieces without one).
  ItemColor color;
};

/// Draws one kind of piece.
using PieceDrawer = void (*)(const PieceDraw& draw);

/// Drawers by look and by class name.
class PieceDrawingTable {
 public:
  /// Pieces of this class are drawn so (unless their template names a look).
  void AddClass(std::string className, PieceDrawer drawer);
  /// Pieces whose template sets look="<look>" are drawn so, whatever their class.
  void AddLook(std::string look, PieceDrawer drawer);
  /// Pieces of a kind with no entry: chips, blocks.
  void SetFallback(ISlotContent::Kind kind, PieceDrawer drawer);
  /// The drawer of the template's look, else of the class, else of the kind (none for a
  /// modifier without a drawing of its own, such as a generator).
  PieceDrawer Find(ISlotContent& piece) const;
  /// The same for a piece that `from` made, or that stands for it (a template's prototype,
  /// which knows no template of its own: goal icons).
  PieceDrawer Find(ISlotContent& piece, const Template* from) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, PieceDrawer, Hash, std::equal_to<>>;
  Map byClass_;
  Map byLook_;
  PieceDrawer chip_ = nullptr;
  PieceDrawer block_ = nullptr;
};

/// The game's drawings, registered by RegisterPieceDrawings on first use.
const PieceDrawingTable& PieceDrawings();

}  // namespace chipfall

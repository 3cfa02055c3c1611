// Plain chips.
#include "app/view/pieces/chip_drawing.h"

#include "app/view/chip_shape.h"
#include "app/view/paint.h"

namespace chipfall {

// Hands the piece's colour and look to DrawChip. DrawLetteredChip starts with this same shape and
// puts the letter on top, fading both with look.alpha.
void DrawPlainChip(const PieceDraw& d) {
  DrawChip(d.canvas, d.color, d.center, d.restR, d.look.alpha, d.look.glow, d.look.scale);
}

void DrawLetteredChip(const PieceDraw& d) {
  DrawPlainChip(d);
  // A piece without a short name stays a plain chip.
  if (d.piece.shortName.empty()) return;
  ShadowText(d.canvas, d.piece.shortName.substr(0, 1), d.center, d.r, Palette::white,
             TextAlignH::Center, TextAlignV::Middle, true, d.look.alpha);
}

}  // namespace chipfall

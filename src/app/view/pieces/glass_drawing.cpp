// Drawing of glass: a frosted pane under the chip, more cracked with every layer lost.
#include "app/view/pieces/glass_drawing.h"

#include "app/view/pieces/board_piece_geometry.h"

namespace chipfall {

void DrawGlass(const PieceDraw& d) {
  int layers = ShownLayers(d, 3);
  float a = d.look.alpha;
  float s = d.radius * 0.96f * d.look.scale;
  Vec2 c = d.center;
  // Thicker glass is more frosted.
  float frost = 0.3f + 0.18f * layers;
  d.canvas.FillRoundedRect({c.x - s, c.y - s, 2 * s, 2 * s}, s * 0.18f,
                           CanvasColor::FromBytes(210, 246, 255).WithAlpha(frost * a));
  d.canvas.FillRoundedRect({c.x - s, c.y - s, 2 * s, 2 * s * 0.08f}, s * 0.08f,
                           CanvasColor{1, 1, 1, 0.6f * a});
  for (int i = 0; i < layers; ++i) {
    float off = (i - 1) * s * 0.45f;
    d.canvas.DrawLine({c.x - s * 0.8f + off, c.y + s * 0.8f},
                      {c.x - s * 0.2f + off, c.y - s * 0.8f}, s * 0.07f,
                      CanvasColor{1, 1, 1, 0.5f * a});
  }
  DrawCracks(d, 3 - layers + (d.piece.destroying() ? 1 : 0),
             CanvasColor::FromBytes(60, 110, 150).WithAlpha(0.8f * a));
  DrawLayerPips(d, layers, CanvasColor::FromBytes(140, 220, 255).WithAlpha(a));
}

}  // namespace chipfall

// Drawing of dirt: a muddy tile, darker and thicker for every layer.
#include "app/view/pieces/dirt_drawing.h"

#include "app/view/paint.h"
#include "app/view/pieces/board_piece_geometry.h"

namespace chipfall {

// Draws the tile, its lumps, a highlight along the top and the layer pips, in that order. A single
// layer count, kept in 1..3, picks the mud colour and the number of lumps and pips, so the three
// signs agree.
void DrawDirt(const PieceDraw& d) {
  int layers = ShownLayers(d, 3);
  float a = d.look.alpha;
  float s = d.radius * 0.96f * d.look.scale;
  Vec2 c = d.center;
  static const CanvasColor kMud[] = {CanvasColor::FromBytes(176, 130, 84),
                                     CanvasColor::FromBytes(130, 88, 52),
                                     CanvasColor::FromBytes(88, 56, 32)};
  // Layers 1 to 3 map to indices 0 to 2, lightest to darkest. Raising the limit of 3 needs more
  // entries in both tables.
  CanvasColor mud = kMud[layers - 1];
  d.canvas.FillRoundedRect({c.x - s, c.y - s, 2 * s, 2 * s}, s * 0.3f, mud.WithAlpha(0.96f * a));
  // Lumps: more of them on thicker dirt.
  static const float kLumps[9][3] = {
      {-0.55f, -0.5f, 0.2f}, {0.5f, -0.55f, 0.16f}, {-0.6f, 0.45f, 0.17f},
      {0.55f, 0.5f, 0.2f},   {0.0f, -0.7f, 0.14f},  {-0.75f, 0.0f, 0.13f},
      {0.75f, 0.0f, 0.15f},  {0.0f, 0.72f, 0.14f},  {0.3f, 0.2f, 0.12f}};
  // One layer uses the first 3 lumps, two use 6 and three use all 9, so the remaining lumps keep
  // their places as layers go.
  int lumps = 3 * layers;
  for (int i = 0; i < lumps; ++i)
    d.canvas.FillCircle({c.x + kLumps[i][0] * s, c.y + kLumps[i][1] * s}, kLumps[i][2] * s,
                        Shade(mud, 0.7f).WithAlpha(a));
  d.canvas.FillRoundedRect({c.x - s * 0.85f, c.y - s * 0.92f, s * 1.7f, s * 0.16f}, s * 0.08f,
                           CanvasColor{1, 1, 1, 0.16f * a});
  DrawLayerPips(d, layers, CanvasColor::FromBytes(250, 226, 180).WithAlpha(a));
}

}  // namespace chipfall

// Drawing of stones: a grey rounded rock with cracks, plainly no colour of the chips.
#include "app/view/pieces/stone_drawing.h"

#include <cmath>
#include <vector>

#include "app/view/chip_shape.h"

namespace chipfall {

// Draws a rock in layers: shadow, shaded body, three cracks and a small highlight. DrawStone
// passes it greys that brighten with the glow, while lava passes its own colours and a radius that
// grows. The look's alpha fades all the layers together.
void DrawRock(const PieceDraw& d, CanvasColor light, CanvasColor dark, CanvasColor crack) {
  const float a = d.look.alpha;
  const float r = d.r;
  Vec2 c = d.center;
  // An irregular eight-cornered outline: a rock, not a chip.
  static constexpr float kCorner[8] = {1.0f, 0.86f, 0.97f, 0.9f, 1.0f, 0.84f, 0.95f, 0.88f};
  std::vector<Vec2> outline, shadow;
  for (int i = 0; i < 8; ++i) {
    // The half step puts the first corner at 22.5 degrees, so the rock has edges, not corners, at
    // its four sides.
    float ang = 6.2831853f * (i + 0.5f) / 8;
    // No factor exceeds 1, so the rock stays within r: with r = 50 the second corner is at 43.
    float k = r * kCorner[i];
    outline.push_back({c.x + std::cos(ang) * k, c.y + std::sin(ang) * k});
    shadow.push_back({c.x + std::cos(ang) * k, c.y + std::sin(ang) * k + r * 0.12f});
  }
  FillShape(d.canvas, shadow, {c.x, c.y + r * 0.12f}, CanvasColor{0, 0, 0, 0.3f * a},
            CanvasColor{0, 0, 0, 0.3f * a});
  FillShape(d.canvas, outline, {c.x - r * 0.25f, c.y - r * 0.25f}, light.WithAlpha(a),
            dark.WithAlpha(a));
  CanvasColor line = crack.WithAlpha(a);
  float w = r * 0.08f;
  // The three cracks meet at (-0.05 r, 0.05 r); move that point in all of them or the joint
  // breaks.
  d.canvas.DrawLine({c.x - r * 0.5f, c.y - r * 0.1f}, {c.x - r * 0.05f, c.y + r * 0.05f}, w, line);
  d.canvas.DrawLine({c.x - r * 0.05f, c.y + r * 0.05f}, {c.x + r * 0.2f, c.y + r * 0.55f}, w, line);
  d.canvas.DrawLine({c.x - r * 0.05f, c.y + r * 0.05f}, {c.x + r * 0.5f, c.y - r * 0.2f}, w, line);
  d.canvas.FillCircle({c.x - r * 0.35f, c.y - r * 0.4f}, r * 0.12f, CanvasColor{1, 1, 1, 0.3f * a});
}

void DrawStone(const PieceDraw& d) {
  // Full glow adds 0.2, taking the light grey from 0.72 to 0.92, still below 1.
  float g = d.look.glow * 0.2f;
  DrawRock(d, CanvasColor{0.72f + g, 0.72f + g, 0.74f + g, 1}, CanvasColor{0.42f, 0.42f, 0.46f, 1},
           CanvasColor{0.3f, 0.3f, 0.34f, 1});
}

}  // namespace chipfall

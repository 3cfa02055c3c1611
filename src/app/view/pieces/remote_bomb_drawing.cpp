// Drawings of the remote bombs: colour and node bombs, the gray node bomb, the rocket.
#include "app/view/pieces/remote_bomb_drawing.h"

#include <cmath>

#include "app/view/chip_shape.h"
#include "app/view/paint.h"
#include "app/view/pieces/chip_drawing.h"
#include "framework/cached_cast.h"
#include "pieces/remote/node_bomb.h"
#include "pieces/remote/rocket_chip.h"

namespace chipfall {
namespace {

// Draws the bombs that strike from afar as layers of circles and polygons, each later layer
// covering the earlier ones. The node bombs take their colours from the piece's colour or its
// target, and the rocket also reads its flight state, scale and rotation. Sizes are fractions of
// the body's radius, so they follow the look's scale.
constexpr float kPi = 3.14159265f;

// A ring of dots around the centre: each dot in `colors[i % count]`.
void DotRing(const PieceDraw& d, const CanvasColor* colors, int count, float alpha) {
  const int dots = 6;
  for (int i = 0; i < dots; ++i) {
    // Dots sit at 30, 90, 150 degrees and so on. Neighbours are 0.62 r apart and 0.4 r wide, so
    // they do not touch.
    float a = 2 * kPi * i / dots + kPi / 6;
    Vec2 p{d.center.x + std::cos(a) * d.r * 0.62f, d.center.y + std::sin(a) * d.r * 0.62f};
    // With a count of 1 the remainder is always 0, so every dot gets the one colour.
    d.canvas.FillCircle(p, d.r * 0.2f, colors[i % count].WithAlpha(alpha));
  }
}

}  // namespace

void DrawNodeBomb(const PieceDraw& d) {
  float a = d.look.alpha;
  d.canvas.FillCircle(d.center, d.r * 1.02f, CanvasColor::FromBytes(30, 22, 52).WithAlpha(a));
  d.canvas.StrokeCircle(d.center, d.r * 1.02f, d.r * 0.1f, CanvasColor{1, 1, 1, 0.85f * a});
  if (ItemColorUtils::IsPhysicalColor(d.color)) {
    CanvasColor own = ChipFill(d.color);
    DotRing(d, &own, 1, a);
  } else {
    CanvasColor all[6];
    // Relies on the six chip colours being the ItemColor values 0 to 5.
    for (int i = 0; i < 6; ++i) all[i] = ChipFill(static_cast<ItemColor>(i));
    DotRing(d, all, 6, a);
  }
  d.canvas.FillCircle(d.center, d.r * 0.26f, CanvasColor{1, 1, 1, 0.95f * a});
}

void DrawGrayNodeBomb(const PieceDraw& d) {
  float a = d.look.alpha;
  auto* gray = CachedCast<NodeGrayBomb>(&d.piece);
  ItemColor target = gray ? gray->grayTargetColor : ItemColor::Unknown;
  // The ring shows the target and not d.color; without a physical target it turns a neutral ink.
  CanvasColor ring = ItemColorUtils::IsPhysicalColor(target) ? ChipFill(target) : Palette::inkSoft;
  d.canvas.FillCircle(d.center, d.r * 1.02f, CanvasColor::FromBytes(196, 196, 206).WithAlpha(a));
  d.canvas.StrokeCircle(d.center, d.r * 0.8f, d.r * 0.22f, ring.WithAlpha(a));
  d.canvas.FillCircle(d.center, d.r * 0.24f, Shade(ring, 0.6f).WithAlpha(a));
}

void DrawRocket(const PieceDraw& d) {
  auto* rocket = CachedCast<RocketChip>(&d.piece);
  // In flight the chip is left out and only the rocket is drawn.
  if (!rocket || !rocket->flying) DrawPlainChip(d);
  float a = d.look.alpha;
  float scale = rocket && rocket->flying ? rocket->localScale.x : 1.0f;
  // Rotation is in degrees, and the quarter turn makes 0 point up: at(0.9f, 0) is then 0.9 r above
  // the centre. Positive rotation turns the nose to the left.
  float turn = (rocket ? rocket->rotation : 0) * kPi / 180 + kPi / 2;
  // The flight scale comes on top of the look's scale, which d.r already holds.
  float r = d.r * 0.8f * scale;
  auto at = [&](float along, float across) {
    return Vec2{d.center.x + std::cos(turn) * along * r - std::sin(turn) * across * r,
                d.center.y - std::sin(turn) * along * r - std::cos(turn) * across * r};
  };
  CanvasColor body{1, 1, 1, 0.95f * a};
  CanvasColor fin =
      ItemColorUtils::IsPhysicalColor(d.color) ? Shade(ChipFill(d.color), 0.55f) : Palette::ink;
  Vec2 hull[] = {at(0.9f, 0), at(0.2f, 0.28f), at(-0.6f, 0.24f), at(-0.6f, -0.24f),
                 at(0.2f, -0.28f)};
  d.canvas.FillPolygon(hull, body);
  Vec2 left[] = {at(-0.2f, 0.26f), at(-0.75f, 0.5f), at(-0.6f, 0.2f)};
  Vec2 right[] = {at(-0.2f, -0.26f), at(-0.75f, -0.5f), at(-0.6f, -0.2f)};
  d.canvas.FillPolygon(left, fin.WithAlpha(a));
  d.canvas.FillPolygon(right, fin.WithAlpha(a));
  d.canvas.FillCircle(at(0.25f, 0), r * 0.14f, fin.WithAlpha(a));
  // The flame's centre is at -0.85, behind the tail at -0.6, so it trails the nose at any
  // rotation.
  if (rocket && rocket->flying)
    d.canvas.FillCircle(at(-0.85f, 0), r * 0.22f, Palette::gold.WithAlpha(0.9f * a));
}

}  // namespace chipfall

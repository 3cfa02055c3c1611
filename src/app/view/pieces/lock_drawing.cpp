// Drawing of locks: a cage in the lock's colour over its chip, with the layers still to open.
#include "app/view/pieces/lock_drawing.h"

#include <string>

#include "app/view/chip_shape.h"
#include "app/view/paint.h"
#include "framework/cached_cast.h"
#include "pieces/blocks/lock_block.h"

namespace chipfall {

void DrawLockBlock(const PieceDraw& d) {
  auto* lock = CachedCast<LockBlock>(&d.piece);
  float a = d.look.alpha;
  float s = d.radius * 0.9f * d.look.scale;
  Vec2 c = d.center;
  CanvasColor bar = Shade(ChipFill(d.color), 0.75f).WithAlpha(0.95f * a);
  CanvasColor dark = CanvasColor{0, 0, 0, 0.35f * a};
  // Bars of the cage, with a shadow each, and the frame around them.
  for (int i = -1; i <= 1; ++i) {
    float x = c.x + i * s * 0.55f;
    d.canvas.DrawLine({x + 1.5f, c.y - s}, {x + 1.5f, c.y + s}, s * 0.16f, dark);
    d.canvas.DrawLine({x, c.y - s}, {x, c.y + s}, s * 0.14f, bar);
  }
  d.canvas.DrawLine({c.x - s, c.y - s * 0.95f}, {c.x + s, c.y - s * 0.95f}, s * 0.16f, bar);
  d.canvas.DrawLine({c.x - s, c.y + s * 0.95f}, {c.x + s, c.y + s * 0.95f}, s * 0.16f, bar);
  // The padlock with the layers still needed.
  Vec2 pad{c.x + s * 0.55f, c.y + s * 0.5f};
  DrawLock(d.canvas, pad, s * 0.7f, Palette::gold.WithAlpha(a));
  int left = lock ? lock->counterValue() : 0;
  if (left > 0)
    ShadowText(d.canvas, std::to_string(left), {pad.x, pad.y + s * 0.08f}, s * 0.42f,
               Palette::white, TextAlignH::Center, TextAlignV::Middle, true, a);
}

}  // namespace chipfall

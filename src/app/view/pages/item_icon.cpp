// Item icons: coins and hearts from the shared paint, a badge with a glyph for the others.
#include "app/view/pages/item_icon.h"

#include <cmath>

#include "app/view/paint.h"

namespace chipfall {

// Maps an item to its colour and paints its icon from canvas primitives, with no image files and
// no state kept between calls. DrawItemIcon first deals with the items that have a shape of their
// own, then lays down a round badge in the colour from ItemColorOf and puts a white glyph on it.
// Glyph measures are fractions of the radius, so an icon keeps its proportions at any size. A new
// item needs a case in both functions to get its own hue and glyph.
CanvasColor ItemColorOf(ItemID item) {
  switch (item) {
    case ItemID::coin:
      return Palette::gold;
    case ItemID::life:
    case ItemID::lifeslot:
      return Palette::red;
    case ItemID::extramoves:
      return CanvasColor::FromBytes(72, 190, 120);
    case ItemID::paint:
      return CanvasColor::FromBytes(240, 120, 200);
    case ItemID::surprise:
      return CanvasColor::FromBytes(160, 90, 230);
    case ItemID::pearl:
      return CanvasColor::FromBytes(150, 210, 240);
    case ItemID::spin:
      return CanvasColor::FromBytes(255, 150, 40);
    case ItemID::glove:
      return CanvasColor::FromBytes(64, 150, 240);
    case ItemID::firework:
      return CanvasColor::FromBytes(240, 90, 60);
    case ItemID::tornado:
      return CanvasColor::FromBytes(110, 120, 150);
  }
  // Reached by items without a case above, which get a neutral colour instead of failing.
  return Palette::inkSoft;
}

void DrawItemIcon(Canvas& canvas, ItemID item, Vec2 c, float size, float alpha) {
  float r = size / 2;
  CanvasColor white = Palette::white.WithAlpha(alpha);
  // These cases return before the badge is painted, so the coin and the hearts stand without a
  // disc behind them.
  switch (item) {
    case ItemID::coin:
      DrawCoin(canvas, c, r * 0.9f);
      return;
    case ItemID::life:
    case ItemID::lifeslot:
      DrawHeart(canvas, c, size, Palette::red.WithAlpha(alpha));
      return;
    default:
      break;
  }
  CanvasColor color = ItemColorOf(item).WithAlpha(alpha);
  // Painted back to front: a shadow shifted down by 8% of the radius, the disc, then a pale
  // highlight at the upper left. At size 40 the radius is 20 and the shadow sits 1.6 lower.
  canvas.FillCircle({c.x, c.y + r * 0.08f}, r, CanvasColor{0, 0, 0, 0.25f * alpha});
  canvas.FillCircle(c, r, color);
  canvas.FillCircle({c.x - r * 0.25f, c.y - r * 0.3f}, r * 0.45f,
                    CanvasColor{1, 1, 1, 0.25f * alpha});
  switch (item) {
    case ItemID::spin:
      // A little wheel: spokes in a ring.
      canvas.StrokeCircle(c, r * 0.62f, r * 0.14f, white);
      // Six spokes, 60 degrees apart, end at 0.6 of the radius so that they meet the ring, whose
      // centre line is at 0.62.
      for (int i = 0; i < 6; ++i) {
        float a = i * 3.14159265f / 3;
        canvas.DrawLine(c, {c.x + std::cos(a) * r * 0.6f, c.y + std::sin(a) * r * 0.6f}, r * 0.1f,
                        white);
      }
      return;
    case ItemID::extramoves:
      canvas.DrawLine({c.x - r * 0.45f, c.y}, {c.x + r * 0.45f, c.y}, r * 0.22f, white);
      canvas.DrawLine({c.x, c.y - r * 0.45f}, {c.x, c.y + r * 0.45f}, r * 0.22f, white);
      return;
    case ItemID::pearl:
      canvas.FillCircle(c, r * 0.45f, white);
      return;
    case ItemID::firework: {
      // Eight rays, 45 degrees apart, start at 0.2 of the radius, which leaves the middle open
      // like a burst.
      for (int i = 0; i < 8; ++i) {
        float a = i * 3.14159265f / 4;
        canvas.DrawLine({c.x + std::cos(a) * r * 0.2f, c.y + std::sin(a) * r * 0.2f},
                        {c.x + std::cos(a) * r * 0.62f, c.y + std::sin(a) * r * 0.62f}, r * 0.12f,
                        white);
      }
      return;
    }
    case ItemID::tornado:
      // The bars shorten downwards, faster on the right: the left ends lie at 0.55, 0.43 and 0.31
      // of the radius and the right ends at 0.55, 0.35 and 0.15, so the funnel tapers and leans
      // left.
      for (int i = 0; i < 3; ++i)
        canvas.DrawLine({c.x - r * (0.55f - i * 0.12f), c.y - r * 0.4f + i * r * 0.35f},
                        {c.x + r * (0.55f - i * 0.2f), c.y - r * 0.4f + i * r * 0.35f}, r * 0.14f,
                        white);
      return;
    case ItemID::paint: {
      // The tip is shared by the stroke and the dot, which is wider than the stroke and so reads
      // as a blob of paint at its end.
      Vec2 tip{c.x - r * 0.4f, c.y + r * 0.4f};
      canvas.DrawLine({c.x + r * 0.45f, c.y - r * 0.45f}, tip, r * 0.2f, white);
      canvas.FillCircle(tip, r * 0.18f, white);
      return;
    }
    case ItemID::glove: {
      canvas.FillRoundedRect({c.x - r * 0.4f, c.y - r * 0.2f, r * 0.8f, r * 0.65f}, r * 0.2f,
                             white);
      // Fingers reach down to 0.1 of the radius above the centre while the palm begins at 0.2
      // above it, so the overlap joins them without a gap.
      for (int i = 0; i < 3; ++i)
        canvas.FillRoundedRect(
            {c.x - r * 0.38f + i * r * 0.27f, c.y - r * 0.55f, r * 0.2f, r * 0.45f}, r * 0.1f,
            white);
      return;
    }
    case ItemID::surprise: {
      ShadowText(canvas, "?", c, size * 0.6f, white, TextAlignH::Center, TextAlignV::Middle, true,
                 alpha);
      return;
    }
    // An item without a glyph keeps the plain badge.
    default:
      return;
  }
}

}  // namespace chipfall

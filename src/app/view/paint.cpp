// Drawing helpers shared by the screens.
#include "app/view/paint.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/view/chip_shape.h"

namespace chipfall {

// Builds the screens' shared panels, buttons, icons and text from plain canvas calls. Nothing is
// remembered between calls, so the order of the calls inside a helper is its layering: shadows and
// rims first, faces next, highlights and marks last. Colours are derived by Mix, a linear blend of
// all four channels that does not clamp t, and by Shade, which changes brightness alone. Button
// labels go through ShadowText, so they share its shadow.
CanvasColor Mix(CanvasColor a, CanvasColor b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

CanvasColor Shade(CanvasColor c, float f) {
  return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f),
          std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

void FillVerticalGradient(Canvas& canvas, RectF r, CanvasColor top, CanvasColor bottom) {
  // Both ends must be opaque because neighbouring bands overlap a little, and translucent colours
  // would show a seam at each overlap. Rectangles 64 high or less take the triangle path too.
  if (top.a >= 1 && bottom.a >= 1 && r.h > 64) {
    // Opaque: bands of plain rectangles, far cheaper than big shaded triangles for a software
    // renderer, and the steps are too small to see.
    const int bands = 48;
    for (int i = 0; i < bands; ++i) {
      // Both edges are computed from the full height and not by adding up steps, so rounding
      // errors do not pile up: with h 480, band 1 runs from 10 to 20 below r.y.
      float y0 = r.y + r.h * i / bands, y1 = r.y + r.h * (i + 1) / bands;
      // The extra 0.5 of height closes hairline gaps, and the next band paints over it. The colour
      // is taken at the band's middle, so band 0 is already 0.5/48 of the way to the bottom
      // colour.
      canvas.FillRect({r.x, y0, r.w, y1 - y0 + 0.5f}, Mix(top, bottom, (i + 0.5f) / bands));
    }
    return;
  }
  // Two triangles share the diagonal from top left to bottom right; the colours sit on the
  // corners, and the blend between them is left to the canvas.
  CanvasVertex v[6] = {
      {{r.x, r.y}, top}, {{r.x + r.w, r.y}, top},          {{r.x + r.w, r.y + r.h}, bottom},
      {{r.x, r.y}, top}, {{r.x + r.w, r.y + r.h}, bottom}, {{r.x, r.y + r.h}, bottom}};
  canvas.FillTriangles(v);
}

// The rim is a full rounded rectangle with the fill laid over it 4 units further in, so what stays
// visible is a 4-unit border. The inner radius shrinks by the same 4 to keep the corners parallel,
// but not below 2.
void DrawPanel(Canvas& canvas, RectF r, float radius, CanvasColor fill, CanvasColor rim,
               float alpha) {
  canvas.FillRoundedRect({r.x + 2, r.y + 7, r.w, r.h}, radius, CanvasColor{0, 0, 0, 0.22f * alpha});
  canvas.FillRoundedRect(r, radius, rim.WithAlpha(alpha));
  RectF inner{r.x + 4, r.y + 4, r.w - 8, r.h - 8};
  canvas.FillRoundedRect(inner, std::max(radius - 4, 2.0f), fill.WithAlpha(alpha));
  // The gloss takes 35% of the inner height up to a limit of 40: a height of 100 gives 35, a
  // height of 200 gives 40.
  RectF gloss{inner.x + 6, inner.y + 4, inner.w - 12, std::min(inner.h * 0.35f, 40.0f)};
  canvas.FillRoundedRect(gloss, std::max(radius - 8, 2.0f), CanvasColor{1, 1, 1, 0.25f * alpha});
}

// The dark base stays put while the face moves down 3 units when pressed, so the edge showing
// below the face shrinks from 7 units to 4 and the button seems to sink.
void DrawButton(Canvas& canvas, RectF r, std::string_view label, CanvasColor color, bool pressed,
                float alpha, float textSize) {
  float sink = pressed ? 3.0f : 0.0f;
  float radius = std::min(r.h * 0.5f, 22.0f);
  canvas.FillRoundedRect({r.x, r.y + 5, r.w, r.h}, radius, Shade(color, 0.55f).WithAlpha(alpha));
  RectF face{r.x, r.y + sink, r.w, r.h - 2};
  canvas.FillRoundedRect(face, radius, Shade(color, pressed ? 0.85f : 1.0f).WithAlpha(alpha));
  RectF gloss{face.x + 8, face.y + 4, face.w - 16, face.h * 0.38f};
  canvas.FillRoundedRect(gloss, radius * 0.6f, CanvasColor{1, 1, 1, 0.28f * alpha});
  if (!label.empty()) {
    // A textSize of 0 or less derives the size from the height: 50 gives 21, and anything from
    // about 62 up gives 26. The label is centred on the face, so it sinks with it.
    float size = textSize > 0 ? textSize : std::min(r.h * 0.42f, 26.0f);
    ShadowText(canvas, label, face.Center(), size, Palette::white, TextAlignH::Center,
               TextAlignV::Middle, true, alpha);
  }
}

void ShadowText(Canvas& canvas, std::string_view text, Vec2 at, float size, CanvasColor color,
                TextAlignH h, TextAlignV v, bool bold, float alpha) {
  // The shadow's offset grows with the text but stays at least 1, so small text keeps a visible
  // shadow: size 20 gives 1.4, size 10 gives 1.
  float d = std::max(1.0f, size * 0.07f);
  canvas.Text(text, {at.x, at.y + d},
              TextStyle{size, CanvasColor{0.1f, 0.04f, 0.18f, 0.55f * alpha}, h, v, bold});
  canvas.Text(text, at, TextStyle{size, color.WithAlpha(alpha), h, v, bold});
}

float FitTextSize(Canvas& canvas, std::string_view text, float size, float width) {
  float w = canvas.MeasureText(text, size, true).x;
  // Takes the width to grow in proportion to the size: text measuring 200 at size 30 shrinks to
  // 22.5 for a width of 150. The w > 0 test prevents a division by zero when the text measures
  // nothing and the width is negative.
  return w > width && w > 0 ? size * width / w : size;
}

float WrappedText(Canvas& canvas, std::string_view text, Vec2 top, float width, float size,
                  CanvasColor color, bool bold) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(' ', i);
    // The last word has no space after it, so the end of the text closes it; i then becomes size +
    // 1 and the loop ends.
    if (j == std::string_view::npos) j = text.size();
    std::string word(text.substr(i, j - i));
    std::string tryLine = line.empty() ? word : line + " " + word;
    // Words are added greedily while the line still fits. The empty-line test gives a word wider
    // than the limit a line of its own, without an empty line before it; words are not split.
    if (!line.empty() && canvas.MeasureText(tryLine, size, bold).x > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = tryLine;
    }
    i = j + 1;
  }
  if (!line.empty()) lines.push_back(line);
  float lh = size * 1.3f;
  for (size_t k = 0; k < lines.size(); ++k)
    canvas.Text(lines[k], {top.x, top.y + k * lh},
                TextStyle{size, color, TextAlignH::Center, TextAlignV::Top, bold});
  // Empty text draws nothing and returns 0; three lines at size 20 return 78.
  return lh * lines.size();
}

// The full-size star serves as the rim, and a second star at 78% of the radius covers its middle.
void DrawStar(Canvas& canvas, Vec2 c, float r, bool filled, float alpha) {
  auto outer = ShapeOutline(ChipShape::Star, c, r);
  CanvasColor rim = filled ? Palette::goldDark : CanvasColor{0.15f, 0.1f, 0.25f, 0.45f};
  FillShape(canvas, outer, c, rim.WithAlpha(alpha), rim.WithAlpha(alpha));
  auto inner = ShapeOutline(ChipShape::Star, c, r * 0.78f);
  if (filled)
    FillShape(canvas, inner, {c.x - r * 0.1f, c.y - r * 0.2f},
              CanvasColor::FromBytes(255, 244, 170).WithAlpha(alpha),
              Palette::gold.WithAlpha(alpha));
  else
    FillShape(canvas, inner, c, CanvasColor{0.35f, 0.28f, 0.45f, 0.5f * alpha},
              CanvasColor{0.25f, 0.2f, 0.35f, 0.5f * alpha});
}

// Two circles make the lobes and a triangle the point. The triangle's top corners lie 1.9r from
// the centre, just inside the lobes' outer reach of 1.95r, so they do not stick out at the sides.
void DrawHeart(Canvas& canvas, Vec2 c, float s, CanvasColor color) {
  float r = s * 0.28f;
  canvas.FillCircle({c.x - r * 0.95f, c.y - r * 0.4f}, r, color);
  canvas.FillCircle({c.x + r * 0.95f, c.y - r * 0.4f}, r, color);
  Vec2 tri[3] = {
      {c.x - r * 1.9f, c.y - r * 0.15f}, {c.x + r * 1.9f, c.y - r * 0.15f}, {c.x, c.y + r * 2.0f}};
  canvas.FillPolygon(tri, color);
  canvas.FillCircle({c.x - r * 1.05f, c.y - r * 0.65f}, r * 0.35f, CanvasColor{1, 1, 1, 0.5f});
}

void DrawCoin(Canvas& canvas, Vec2 c, float r) {
  canvas.FillCircle(c, r, Palette::goldDark);
  // The face is shifted up slightly, which leaves the dark edge thicker below and gives the coin
  // depth.
  canvas.FillCircle({c.x, c.y - r * 0.06f}, r * 0.84f, Palette::gold);
  canvas.StrokeCircle({c.x, c.y - r * 0.06f}, r * 0.6f, r * 0.12f, Shade(Palette::gold, 0.8f));
  canvas.FillCircle({c.x - r * 0.3f, c.y - r * 0.38f}, r * 0.18f, CanvasColor{1, 1, 1, 0.6f});
}

void DrawClock(Canvas& canvas, Vec2 c, float r) {
  canvas.FillCircle(c, r, Palette::ink);
  canvas.FillCircle(c, r * 0.82f, Palette::white);
  // The hands are fixed, long one up and short one right, so the icon reads three o'clock and
  // shows no real time.
  canvas.DrawLine(c, {c.x, c.y - r * 0.6f}, r * 0.14f, Palette::ink);
  canvas.DrawLine(c, {c.x + r * 0.45f, c.y}, r * 0.14f, Palette::ink);
}

void DrawLock(Canvas& canvas, Vec2 c, float s, CanvasColor color) {
  canvas.StrokeCircle({c.x, c.y - s * 0.12f}, s * 0.26f, s * 0.09f, color);
  // Drawn after the ring so that the body hides its lower part and only the arch of the shackle
  // remains.
  canvas.FillRoundedRect({c.x - s * 0.34f, c.y - s * 0.08f, s * 0.68f, s * 0.5f}, s * 0.08f, color);
  canvas.FillCircle({c.x, c.y + s * 0.14f}, s * 0.07f, Shade(color, 0.5f));
}

void DrawPauseGlyph(Canvas& canvas, Vec2 c, float s, CanvasColor color) {
  canvas.FillRoundedRect({c.x - s * 0.3f, c.y - s * 0.35f, s * 0.2f, s * 0.7f}, s * 0.06f, color);
  canvas.FillRoundedRect({c.x + s * 0.1f, c.y - s * 0.35f, s * 0.2f, s * 0.7f}, s * 0.06f, color);
}

void DrawSoundGlyph(Canvas& canvas, Vec2 c, float s, bool music, bool off) {
  CanvasColor ink = Palette::white;
  if (music) {
    canvas.FillCircle({c.x - s * 0.18f, c.y + s * 0.22f}, s * 0.14f, ink);
    canvas.DrawLine({c.x - s * 0.06f, c.y + s * 0.22f}, {c.x - s * 0.06f, c.y - s * 0.3f},
                    s * 0.08f, ink);
    canvas.DrawLine({c.x - s * 0.06f, c.y - s * 0.3f}, {c.x + s * 0.24f, c.y - s * 0.2f}, s * 0.1f,
                    ink);
  } else {
    canvas.FillRect({c.x - s * 0.32f, c.y - s * 0.1f, s * 0.16f, s * 0.2f}, ink);
    Vec2 cone[4] = {{c.x - s * 0.18f, c.y - s * 0.1f},
                    {c.x + s * 0.05f, c.y - s * 0.3f},
                    {c.x + s * 0.05f, c.y + s * 0.3f},
                    {c.x - s * 0.18f, c.y + s * 0.1f}};
    canvas.FillPolygon(cone, ink);
    canvas.DrawLine({c.x + s * 0.16f, c.y - s * 0.12f}, {c.x + s * 0.2f, c.y + s * 0.12f},
                    s * 0.06f, ink);
  }
  // The slash comes last so that it crosses whichever glyph was drawn.
  if (off)
    canvas.DrawLine({c.x - s * 0.35f, c.y - s * 0.35f}, {c.x + s * 0.35f, c.y + s * 0.35f},
                    s * 0.1f, Palette::red);
}

}  // namespace chipfall

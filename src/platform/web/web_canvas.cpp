// The 2D-context canvas: C++ applies transforms and sorts triangles into paths and gradients,
// small JavaScript functions do the drawing.
#include "platform/web/web_canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace chipfall::web {
namespace {

// clang-format off
// The context is made once, on first use, from the page's canvas element.
EM_JS(void, cf_begin, (int backingWidth, int backingHeight, float ratio), {
  var canvas = Module['canvas'] || document.getElementById('canvas');
  if (!Module.cfCtx) {
    Module.cfCtx = canvas.getContext('2d', {alpha: false});
    Module.cfWidths = new Map();
  }
  if (canvas.width != backingWidth || canvas.height != backingHeight) {
    // Assigning a canvas size, even the same one, wipes the picture and resets the context's
    // state, so it is done only on a change. The transform and line styles are set again in every
    // frame for the same reason.
    canvas.width = backingWidth;
    canvas.height = backingHeight;
  }
  var c = Module.cfCtx;
  c.setTransform(ratio, 0, 0, ratio, 0, 0);
  c.lineCap = 'butt';
  c.lineJoin = 'round';
});
// Sets the stroke colour too, so one SetFill serves both the filled shapes and cf_line.
EM_JS(void, cf_fill_style, (int r, int g, int b, float a), {
  Module.cfCtx.fillStyle = 'rgba(' + r + ',' + g + ',' + b + ',' + a + ')';
  Module.cfCtx.strokeStyle = Module.cfCtx.fillStyle;
});
EM_JS(void, cf_clear, (float w, float h), { Module.cfCtx.fillRect(0, 0, w, h); });
EM_JS(void, cf_rect, (float x, float y, float w, float h), { Module.cfCtx.fillRect(x, y, w, h); });
EM_JS(void, cf_round_rect, (float x, float y, float w, float h, float r), {
  var c = Module.cfCtx;
  c.beginPath();
  c.moveTo(x + r, y);
  c.arcTo(x + w, y, x + w, y + h, r);
  c.arcTo(x + w, y + h, x, y + h, r);
  c.arcTo(x, y + h, x, y, r);
  c.arcTo(x, y, x + w, y, r);
  c.closePath();
  c.fill();
});
EM_JS(void, cf_circle, (float x, float y, float r), {
  var c = Module.cfCtx;
  c.beginPath();
  c.arc(x, y, r, 0, 2 * Math.PI);
  c.fill();
});
// The moveTo starts a second subpath so no line joins the two circles, and the even-odd rule
// leaves the inner one empty.
EM_JS(void, cf_ring, (float x, float y, float outer, float inner), {
  var c = Module.cfCtx;
  c.beginPath();
  c.arc(x, y, outer, 0, 2 * Math.PI);
  c.moveTo(x + inner, y);
  c.arc(x, y, inner, 0, 2 * Math.PI, true);
  c.fill('evenodd');
});
EM_JS(void, cf_line, (float x0, float y0, float x1, float y1, float w), {
  var c = Module.cfCtx;
  c.lineWidth = w;
  c.beginPath();
  c.moveTo(x0, y0);
  c.lineTo(x1, y1);
  c.stroke();
});
// `kind` 0: one polygon; 1: triangles, six numbers each.
EM_JS(void, cf_path, (const float* p, int count, int kind), {
  var c = Module.cfCtx;
  var a = HEAPF32.subarray(p >> 2, (p >> 2) + count);
  c.beginPath();
  if (kind == 0) {
    c.moveTo(a[0], a[1]);
    for (var i = 2; i < count; i += 2) c.lineTo(a[i], a[i + 1]);
  } else {
    for (var i = 0; i < count; i += 6) {
      c.moveTo(a[i], a[i + 1]);
      c.lineTo(a[i + 2], a[i + 3]);
      c.lineTo(a[i + 4], a[i + 5]);
    }
  }
  c.closePath();
  c.fill();
});
// Gradient fills for the next path: linear from (x0,y0) to (x1,y1), or radial around (x0,y0)
// out to radius x1; colours as 0xRRGGBB plus alpha.
EM_JS(void, cf_gradient, (int radial, float x0, float y0, float x1, float y1, int rgb0, float a0,
                          int rgb1, float a1), {
  var c = Module.cfCtx;
  var g = radial ? c.createRadialGradient(x0, y0, 0, x0, y0, x1)
                 : c.createLinearGradient(x0, y0, x1, y1);
  function css(rgb, a) {
    return 'rgba(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ',' + a +
           ')';
  }
  g.addColorStop(0, css(rgb0, a0));
  g.addColorStop(1, css(rgb1, a1));
  c.fillStyle = g;
});
EM_JS(void, cf_font, (float size, int bold), {
  Module.cfCtx.font = (bold ? "bold " : "") + size + "px 'DejaVu Sans', Verdana, sans-serif";
});
// The text comes from a string_view, which need not end in a zero, so its byte length travels with
// it. The 'middle' baseline makes y the middle of the line, which Text works out.
EM_JS(void, cf_text, (const char* text, int length, float x, float y, int align), {
  var c = Module.cfCtx;
  c.textAlign = align == 0 ? 'left' : align == 1 ? 'center' : 'right';
  c.textBaseline = 'middle';
  c.fillText(UTF8ToString(text, length), x, y);
});
EM_JS(float, cf_measure, (const char* text, int length), {
  var c = Module.cfCtx;
  var key = c.font + '|' + UTF8ToString(text, length);
  var w = Module.cfWidths.get(key);
  if (w === undefined) {
    w = c.measureText(UTF8ToString(text, length)).width;
    // Text that keeps changing, such as a counter, would grow the map without end, so it is
    // emptied once it holds more than 4000 widths.
    if (Module.cfWidths.size > 4000) Module.cfWidths.clear();
    Module.cfWidths.set(key, w);
  }
  return w;
});
// The save() is undone by the restore() in cf_unclip, which brings back the old clip but also the
// old fill, stroke and font. Nested clips intersect.
EM_JS(void, cf_clip, (float x, float y, float w, float h), {
  var c = Module.cfCtx;
  c.save();
  c.beginPath();
  c.rect(x, y, w, h);
  c.clip();
});
EM_JS(void, cf_unclip, (), { Module.cfCtx.restore(); });
// clang-format on

int Byte(float channel) {
  // Channels out of range are clamped first, then rounded: 0.5 gives 127.5 and so 128.
  return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

int Rgb(CanvasColor c) {
  return (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
}

// Compares the rounded bytes, so colours that would be sent alike count as the same even when
// their floats differ slightly.
bool SameColor(CanvasColor a, CanvasColor b) {
  return Rgb(a) == Rgb(b) && Byte(a.a) == Byte(b.a);
}

// The line height of text drawn at `size`, as the desktop's font has it.
constexpr float kLineHeight = 1.17f;

}  // namespace

void WebCanvas::BeginFrame(float logicalWidth, float logicalHeight, float pixelRatio) {
  width_ = logicalWidth;
  height_ = logicalHeight;
  pixelRatio_ = pixelRatio > 0.0f ? pixelRatio : 1.0f;
  while (clipDepth_ > 0) PopClip();
  // One default entry stays at the bottom for the whole frame, so Top() is valid without any push.
  transforms_.assign(1, CanvasTransform{});
  backingWidth_ = std::max(1, static_cast<int>(std::lround(width_ * pixelRatio_)));
  backingHeight_ = std::max(1, static_cast<int>(std::lround(height_ * pixelRatio_)));
  cf_begin(backingWidth_, backingHeight_, pixelRatio_);
  fill_ = -1;
}

void WebCanvas::SetFill(CanvasColor color) {
  // Wider than 32 bits so that opaque white, 0xFFFFFFFF, cannot equal the -1 that means unknown.
  const long long packed = (static_cast<long long>(Rgb(color)) << 8) | Byte(color.a);
  if (packed == fill_) return;
  fill_ = packed;
  cf_fill_style(Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a) / 255.0f);
}

void WebCanvas::Clear(CanvasColor color) {
  // Clear ignores clips and transforms: the frame's clips are closed first (their pops are
  // then no-ops).
  while (clipDepth_ > 0) PopClip();
  // Alpha is forced to 1 so nothing of the last frame shines through.
  SetFill({color.r, color.g, color.b, 1.0f});
  cf_clear(width_, height_);
}

void WebCanvas::FillRect(RectF rect, CanvasColor color) {
  if (color.a <= 0.0f) return;
  const RectF d = Top().Apply(rect);
  SetFill(color);
  cf_rect(d.x, d.y, d.w, d.h);
}

void WebCanvas::FillRoundedRect(RectF rect, float radius, CanvasColor color) {
  if (color.a <= 0.0f) return;
  const RectF d = Top().Apply(rect);
  // A radius of 50 on a 100 by 20 rectangle becomes 10 at scale 1, which makes round ends.
  const float r = std::clamp(radius * Top().scale, 0.0f, std::min(d.w, d.h) * 0.5f);
  SetFill(color);
  if (r <= 0.0f)
    cf_rect(d.x, d.y, d.w, d.h);
  else
    cf_round_rect(d.x, d.y, d.w, d.h, r);
}

void WebCanvas::FillCircle(Vec2 center, float radius, CanvasColor color) {
  // The negated comparison turns away NaN as well as zero and negative radii.
  if (color.a <= 0.0f || !(radius > 0.0f)) return;
  const Vec2 c = Top().Apply(center);
  SetFill(color);
  cf_circle(c.x, c.y, radius * Top().scale);
}

void WebCanvas::StrokeCircle(Vec2 center, float radius, float thickness, CanvasColor color) {
  if (color.a <= 0.0f || !(radius > 0.0f) || !(thickness > 0.0f)) return;
  const Vec2 c = Top().Apply(center);
  const float outer = radius * Top().scale;
  // The stroke lies wholly inside the radius: radius 10 and thickness 3 leave a hole of radius 7.
  // A stroke that reaches the centre is drawn as a full disc.
  const float inner = std::max(0.0f, outer - thickness * Top().scale);
  SetFill(color);
  if (inner <= 0.0f)
    cf_circle(c.x, c.y, outer);
  else
    cf_ring(c.x, c.y, outer, inner);
}

void WebCanvas::FillPath(const std::vector<float>& points) {
  cf_path(points.data(), static_cast<int>(points.size()), 0);
}

void WebCanvas::FillPolygon(std::span<const Vec2> points, CanvasColor color) {
  if (points.size() < 3 || color.a <= 0.0f) return;
  path_.clear();
  for (Vec2 p : points) {
    const Vec2 d = Top().Apply(p);
    path_.push_back(d.x);
    path_.push_back(d.y);
  }
  SetFill(color);
  FillPath(path_);
}

// The 2D context has no colours per vertex, so each pass of the loop takes a run of triangles from
// i and picks a form for it: a plain path, a radial gradient or a linear one. Each branch moves i
// on by at least one triangle, and runs are drawn in input order so later ones cover earlier ones.
void WebCanvas::FillTriangles(std::span<const CanvasVertex> v) {
  const size_t n = v.size() / 3 * 3;
  auto put = [this](Vec2 p) {
    const Vec2 d = Top().Apply(p);
    path_.push_back(d.x);
    path_.push_back(d.y);
  };
  size_t i = 0;
  while (i < n) {
    const CanvasVertex& a = v[i];
    const CanvasVertex& b = v[i + 1];
    const CanvasVertex& c = v[i + 2];
    // Triangles of one colour, as many in a row as there are: one path.
    if (SameColor(a.color, b.color) && SameColor(a.color, c.color)) {
      path_.clear();
      size_t j = i;
      for (; j < n && SameColor(v[j].color, a.color) && SameColor(v[j + 1].color, a.color) &&
             SameColor(v[j + 2].color, a.color);
           j += 3) {
        put(v[j].position);
        put(v[j + 1].position);
        put(v[j + 2].position);
      }
      if (a.color.a > 0.0f) {
        SetFill(a.color);
        cf_path(path_.data(), static_cast<int>(path_.size()), 1);
      }
      i = j;
      continue;
    }
    // A fan around one centre, shaded from the centre to an outline of one colour: a radial
    // gradient over the outline.
    if (SameColor(b.color, c.color)) {
      size_t j = i;
      for (; j < n && v[j].position == a.position && SameColor(v[j].color, a.color) &&
             SameColor(v[j + 1].color, b.color) && SameColor(v[j + 2].color, b.color);
           j += 3) {
      }
      // Fewer than three triangles are not taken as a fan and fall through to the linear case. The
      // outline is the first triangle's second corner, then each triangle's third, so neighbours
      // must share an edge.
      if (j - i >= 9) {
        path_.clear();
        put(v[i + 1].position);
        float radius = 0.0f;
        for (size_t k = i; k < j; k += 3) {
          put(v[k + 2].position);
          const Vec2 d = v[k + 2].position - a.position;
          radius += std::sqrt(d.x * d.x + d.y * d.y);
        }
        // The mean distance from the centre to the outline, then scaled: 10, 10 and 13 give 11 at
        // scale 1.
        radius = radius / static_cast<float>((j - i) / 3) * Top().scale;
        const Vec2 centre = Top().Apply(a.position);
        cf_gradient(1, centre.x, centre.y, std::max(radius, 0.01f), 0.0f, Rgb(a.color),
                    Byte(a.color.a) / 255.0f, Rgb(b.color), Byte(b.color.a) / 255.0f);
        // The context now holds a gradient; a stale fill_ would let SetFill skip a colour it has
        // to send.
        fill_ = -1;
        FillPath(path_);
        i = j;
        continue;
      }
    }
    // One triangle with two corners of one colour: a linear gradient from the odd corner to its
    // foot on the line through the other two; the triangles after it that the same gradient
    // shades (the other half of a shaded rectangle, more bands of it) join its path.
    const CanvasVertex* odd = &a;
    const CanvasVertex* p = &b;
    const CanvasVertex* q = &c;
    // Here c is the odd corner, and the next case makes it b. With neither, a stays odd.
    if (SameColor(a.color, b.color)) {
      odd = &c;
      p = &a;
      q = &b;
    } else if (SameColor(a.color, c.color)) {
      odd = &b;
      p = &a;
      q = &c;
    }
    const Vec2 from = odd->position;
    const Vec2 line = q->position - p->position;
    const float len2 = line.x * line.x + line.y * line.y;
    const Vec2 rel = from - p->position;
    // How far along p to q the foot lies. With p (0,0), q (10,0) and the odd corner (4,5), t is 40
    // / 100 = 0.4 and the foot is (4,0). If p and q coincide, p itself is the foot.
    const float t = len2 > 0.0f ? (rel.x * line.x + rel.y * line.y) / len2 : 0.0f;
    const Vec2 to = p->position + line * t;
    const Vec2 axis = to - from;
    const float axis2 = axis.x * axis.x + axis.y * axis.y;
    const CanvasColor c0 = odd->color;
    const CanvasColor c1 = p->color;
    // The colour this gradient gives at a point: s is 0 at the odd corner and 1 on the line
    // through p and q, and is held at those ends beyond them, as the canvas gradient does.
    auto shadeAt = [&](Vec2 pos) {
      const float s =
          axis2 > 0.0f ? std::clamp(((pos.x - from.x) * axis.x + (pos.y - from.y) * axis.y) / axis2,
                                    0.0f, 1.0f)
                       : 0.0f;
      return CanvasColor{c0.r + (c1.r - c0.r) * s, c0.g + (c1.g - c0.g) * s,
                         c0.b + (c1.b - c0.b) * s, c0.a + (c1.a - c0.a) * s};
    };
    auto near = [](CanvasColor x, CanvasColor y) {
      // One and a half byte steps, which leaves room for corner colours that were rounded.
      const float e = 1.5f / 255.0f;
      return std::fabs(x.r - y.r) <= e && std::fabs(x.g - y.g) <= e && std::fabs(x.b - y.b) <= e &&
             std::fabs(x.a - y.a) <= e;
    };
    path_.clear();
    size_t j = i;
    // The first triangle joins untested, so j always ends up past i. Later ones join while all
    // three corners match the gradient; a triangle of one colour stops the run and goes to the
    // plain branch.
    do {
      put(v[j].position);
      put(v[j + 1].position);
      put(v[j + 2].position);
      j += 3;
    } while (j < n &&
             !(SameColor(v[j].color, v[j + 1].color) && SameColor(v[j].color, v[j + 2].color)) &&
             near(shadeAt(v[j].position), v[j].color) &&
             near(shadeAt(v[j + 1].position), v[j + 1].color) &&
             near(shadeAt(v[j + 2].position), v[j + 2].color));
    const Vec2 g0 = Top().Apply(from);
    // When the odd corner lies on the line the axis has no length, and a canvas gradient between
    // equal points paints nothing, so the end is moved by 0.01.
    const Vec2 g1 = Top().Apply(axis2 > 0.0f ? to : from + Vec2{0.0f, 0.01f});
    cf_gradient(0, g0.x, g0.y, g1.x, g1.y, Rgb(c0), Byte(c0.a) / 255.0f, Rgb(c1),
                Byte(c1.a) / 255.0f);
    fill_ = -1;
    cf_path(path_.data(), static_cast<int>(path_.size()), 1);
    i = j;
  }
}

void WebCanvas::DrawLine(Vec2 a, Vec2 b, float width, CanvasColor color) {
  if (color.a <= 0.0f || !(width > 0.0f)) return;
  const Vec2 p = Top().Apply(a);
  const Vec2 q = Top().Apply(b);
  SetFill(color);
  cf_line(p.x, p.y, q.x, q.y, width * Top().scale);
}

void WebCanvas::Text(std::string_view utf8, Vec2 position, const TextStyle& style) {
  if (utf8.empty() || !(style.size > 0.0f) || style.color.a <= 0.0f) return;
  const float size = style.size * Top().scale;
  const Vec2 anchor = Top().Apply(position);
  const float lineHeight = size * kLineHeight;
  // The share of the line that lies above the anchor. At a drawn size of 20 the line is 23.4 high:
  // Top puts its middle 11.7 below the anchor, Middle on it, Bottom 11.7 above.
  const float fy = style.alignV == TextAlignV::Top      ? 0.0f
                   : style.alignV == TextAlignV::Middle ? 0.5f
                                                        : 1.0f;
  cf_font(size, style.bold ? 1 : 0);
  SetFill(style.color);
  const int align = style.alignH == TextAlignH::Left     ? 0
                    : style.alignH == TextAlignH::Center ? 1
                                                         : 2;
  cf_text(utf8.data(), static_cast<int>(utf8.size()), anchor.x,
          anchor.y - lineHeight * fy + lineHeight * 0.5f, align);
}

Vec2 WebCanvas::MeasureText(std::string_view utf8, float size, bool bold) {
  if (!(size > 0.0f)) return {};
  const float scale = Top().scale;
  // Measures at the drawn size and divides the scale out again, so the width matches what Text
  // draws under the same transform. The font must be set first, as cf_measure uses the current
  // one.
  cf_font(size * scale, bold ? 1 : 0);
  const float w = utf8.empty() ? 0.0f : cf_measure(utf8.data(), static_cast<int>(utf8.size()));
  return {w / scale, size * kLineHeight};
}

void WebCanvas::PushClip(RectF rect) {
  const RectF d = Top().Apply(rect);
  // A negative size becomes an empty clip, not a mirrored one.
  cf_clip(d.x, d.y, std::max(0.0f, d.w), std::max(0.0f, d.h));
  ++clipDepth_;
  fill_ = -1;
}

void WebCanvas::PopClip() {
  if (clipDepth_ == 0) return;
  cf_unclip();
  --clipDepth_;
  fill_ = -1;
}

void WebCanvas::PushTransform(Vec2 translate, float scale) {
  // Zero, negative, infinite or NaN scales count as 1; MeasureText divides by the scale.
  if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
  transforms_.push_back(Top().Then(translate, scale));
}

void WebCanvas::PopTransform() {
  // The bottom entry stays, since Top() reads back().
  if (transforms_.size() > 1) transforms_.pop_back();
}

}  // namespace chipfall::web

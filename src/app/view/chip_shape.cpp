// Chip shapes and the glossy chip drawing.
#include "app/view/chip_shape.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "app/view/layer_cache.h"
#include "app/view/paint.h"

namespace chipfall {
namespace {

constexpr float kPi = 3.14159265f;

std::vector<Vec2> Regular(Vec2 c, float r, int corners, float startDegrees) {
  std::vector<Vec2> out;
  out.reserve(corners);
  for (int i = 0; i < corners; ++i) {
    float a = (startDegrees + 360.0f * i / corners) * kPi / 180.0f;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

}  // namespace

ChipShape ShapeOf(ItemColor color) {
  switch (color) {
    case ItemColor::Red:
      return ChipShape::Circle;
    case ItemColor::Green:
      return ChipShape::Square;
    case ItemColor::Blue:
      return ChipShape::Diamond;
    case ItemColor::Yellow:
      return ChipShape::Triangle;
    case ItemColor::Purple:
      return ChipShape::Hexagon;
    case ItemColor::Orange:
      return ChipShape::Star;
    default:
      return ChipShape::Circle;
  }
}

CanvasColor ChipFill(ItemColor color) {
  switch (color) {
    case ItemColor::Red:
      return CanvasColor::FromBytes(236, 64, 76);
    case ItemColor::Green:
      return CanvasColor::FromBytes(74, 200, 92);
    case ItemColor::Blue:
      return CanvasColor::FromBytes(58, 132, 244);
    case ItemColor::Yellow:
      return CanvasColor::FromBytes(255, 206, 48);
    case ItemColor::Purple:
      return CanvasColor::FromBytes(164, 90, 226);
    case ItemColor::Orange:
      return CanvasColor::FromBytes(255, 138, 36);
    default:
      return CanvasColor::FromBytes(170, 176, 190);
  }
}

std::vector<Vec2> ShapeOutline(ChipShape shape, Vec2 c, float r) {
  switch (shape) {
    case ChipShape::Circle:
      return Regular(c, r, 32, 0);
    case ChipShape::Square: {
      // A square with softly cut corners, a little smaller so it looks as heavy as the circle.
      float h = r * 0.84f, k = r * 0.22f;
      return {{c.x - h + k, c.y - h}, {c.x + h - k, c.y - h}, {c.x + h, c.y - h + k},
              {c.x + h, c.y + h - k}, {c.x + h - k, c.y + h}, {c.x - h + k, c.y + h},
              {c.x - h, c.y + h - k}, {c.x - h, c.y - h + k}};
    }
    case ChipShape::Diamond:
      return Regular(c, r * 1.05f, 4, -90);
    case ChipShape::Triangle: {
      // Centred on its area, not its circumcircle, so it sits in the middle of the cell.
      auto p = Regular({c.x, c.y + r * 0.12f}, r * 1.08f, 3, -90);
      return p;
    }
    case ChipShape::Hexagon:
      return Regular(c, r * 0.98f, 6, -90);
    case ChipShape::Star: {
      std::vector<Vec2> out;
      for (int i = 0; i < 10; ++i) {
        float a = (-90.0f + 36.0f * i) * kPi / 180.0f;
        float rr = (i % 2 == 0) ? r * 1.06f : r * 0.5f;
        out.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a) + r * 0.04f});
      }
      return out;
    }
  }
  return Regular(c, r, 32, 0);
}

void FillShape(Canvas& canvas, const std::vector<Vec2>& outline, Vec2 center,
               CanvasColor centerColor, CanvasColor edgeColor) {
  if (outline.size() < 3) return;
  // SDL's software renderer redraws pairs of one-colour triangles it takes for a rectangle as
  // that rectangle; a centre colour a shade apart keeps the fan as triangles.
  if (centerColor.r == edgeColor.r && centerColor.g == edgeColor.g &&
      centerColor.b == edgeColor.b && centerColor.a == edgeColor.a)
    centerColor.a = std::max(0.0f, centerColor.a - 1.0f / 255.0f);
  std::vector<CanvasVertex> v;
  v.reserve(outline.size() * 3);
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2& a = outline[i];
    const Vec2& b = outline[(i + 1) % outline.size()];
    v.push_back({center, centerColor});
    v.push_back({a, edgeColor});
    v.push_back({b, edgeColor});
  }
  canvas.FillTriangles(v);
}

namespace {

/// The glossy chip in its four layers, straight onto the canvas.
void DrawChipShapes(Canvas& canvas, ItemColor color, Vec2 c, float r, float alpha, float glow) {
  ChipShape shape = ShapeOf(color);
  CanvasColor base = ChipFill(color);
  if (glow > 0) base = Mix(base, CanvasColor{1, 1, 1, 1}, std::clamp(glow, 0.0f, 1.0f) * 0.45f);
  // Shadow, rim, body with a light centre, then a small highlight.
  auto shadow = ShapeOutline(shape, {c.x, c.y + r * 0.12f}, r);
  FillShape(canvas, shadow, {c.x, c.y + r * 0.12f}, CanvasColor{0, 0, 0, 0.28f * alpha},
            CanvasColor{0, 0, 0, 0.18f * alpha});
  auto rim = ShapeOutline(shape, c, r);
  CanvasColor dark = Shade(base, 0.62f).WithAlpha(alpha);
  FillShape(canvas, rim, c, dark, dark);
  auto body = ShapeOutline(shape, {c.x, c.y - r * 0.03f}, r * 0.86f);
  // The light centre must stay inside the body for the fan to cover it.
  float lx = shape == ChipShape::Diamond ? 0.08f : 0.18f;
  float ly = shape == ChipShape::Diamond ? 0.12f : 0.26f;
  Vec2 light{c.x - r * lx, c.y - r * ly};
  FillShape(canvas, body, light, Mix(base, CanvasColor{1, 1, 1, 1}, 0.45f).WithAlpha(alpha),
            Shade(base, 0.9f).WithAlpha(alpha));
  canvas.FillCircle({c.x - r * 0.3f, c.y - r * 0.36f}, r * 0.16f,
                    CanvasColor{1, 1, 1, 0.55f * alpha});
}

}  // namespace

/// Each chip colour and size drawn once into a canvas layer, then shown as one picture: four
/// blended layers per chip are the slowest thing a software renderer draws in a frame.
class ChipSprites {
 public:
  /// Shows the chip of radius `r` stretched by `scale`; false when the canvas keeps no layers.
  static bool Draw(Canvas& canvas, ItemColor color, Vec2 c, float r, float scale, float alpha) {
    // Half-unit steps: sizes closer than that look the same.
    int steps = static_cast<int>(std::lround(r * 2));
    auto key = std::make_pair(static_cast<int>(color), steps);
    auto it = ids_.find(key);
    float size = SpriteSize(steps * 0.5f);
    if (it == ids_.end() || !canvas.LayerReady(it->second)) {
      // A sprite cannot be made while a cached picture is drawn into its own layer.
      if (LayerCache::DrawingIntoLayer()) return false;
      if (it != ids_.end()) {
        canvas.DestroyLayer(it->second);
        ids_.erase(it);
      }
      if (ids_.size() >= kLimit) {
        for (auto& [k, id] : ids_) canvas.DestroyLayer(id);
        ids_.clear();
      }
      int id = canvas.CreateLayer({size, size});
      if (id == 0) return false;
      canvas.BeginLayer(id);
      DrawChipShapes(canvas, color, {size / 2, size / 2}, steps * 0.5f, 1.0f, 0.0f);
      canvas.EndLayer();
      it = ids_.emplace(key, id).first;
    }
    // The sprite is drawn at the quantised radius: stretch it to the asked one.
    float shown = size * scale * r / (steps * 0.5f);
    canvas.DrawLayer(it->second, {c.x - shown / 2, c.y - shown / 2, shown, shown}, alpha);
    return true;
  }

 private:
  /// Side of the square sprite: the shadow and the star's points reach 1.3 radii from the centre.
  static float SpriteSize(float r) { return 2 * std::ceil(r * 1.3f + 2); }

  static constexpr size_t kLimit = 96;
  static thread_local std::map<std::pair<int, int>, int> ids_;  ///< (colour, half-units) -> layer
};

thread_local std::map<std::pair<int, int>, int> ChipSprites::ids_;

void DrawChip(Canvas& canvas, ItemColor color, Vec2 c, float r, float alpha, float glow,
              float scale) {
  if (r <= 0.5f || r * scale <= 0.5f || alpha <= 0.01f) return;
  // Glowing chips (hints, presses) are few and their shade changes every frame.
  if (glow <= 0 && r >= 1 && ChipSprites::Draw(canvas, color, c, r, scale, alpha)) return;
  DrawChipShapes(canvas, color, c, r * scale, alpha, glow);
}

}  // namespace chipfall

// Canvas drawn on the page's <canvas> through its 2D context: the browser's own shapes and text.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace chipfall::web {

/// Canvas on the page's canvas element `#canvas`. Logical units are CSS pixels; the element's
/// backing store has `pixelRatio` device pixels per CSS pixel, so drawing is sharp on phones.
/// Transforms are applied here, so the context only ever sees device-independent coordinates;
/// colour gradients of FillTriangles become the context's linear and radial gradients.
class WebCanvas : public Canvas {
 public:
  using Canvas::Text;

  /// Starts a frame at the given size: resizes the backing store when it changed and drops
  /// leftover clips and transforms.
  void BeginFrame(float logicalWidth, float logicalHeight, float pixelRatio);
  float pixelRatio() const { return pixelRatio_; }

  float Width() const override { return width_; }
  float Height() const override { return height_; }
  void Clear(CanvasColor color) override;
  void FillRect(RectF rect, CanvasColor color) override;
  void FillRoundedRect(RectF rect, float radius, CanvasColor color) override;
  void FillCircle(Vec2 center, float radius, CanvasColor color) override;
  void StrokeCircle(Vec2 center, float radius, float thickness, CanvasColor color) override;
  void FillPolygon(std::span<const Vec2> points, CanvasColor color) override;
  void FillTriangles(std::span<const CanvasVertex> vertices) override;
  void DrawLine(Vec2 a, Vec2 b, float width, CanvasColor color) override;
  void Text(std::string_view utf8, Vec2 position, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, float size, bool bold = false) override;
  void PushClip(RectF rect) override;
  void PopClip() override;
  void PushTransform(Vec2 translate, float scale) override;
  void PopTransform() override;

 private:
  const CanvasTransform& Top() const { return transforms_.back(); }
  void SetFill(CanvasColor color);
  // Fills `points` (device-independent units) as one path with the current fill.
  void FillPath(const std::vector<float>& points);

  float width_ = 0.0f;
  float height_ = 0.0f;
  float pixelRatio_ = 1.0f;
  int backingWidth_ = 0;
  int backingHeight_ = 0;
  std::vector<CanvasTransform> transforms_{CanvasTransform{}};
  int clipDepth_ = 0;
  // The context's fill colour as 0xRRGGBBAA, or -1 when not known (after a restore or a gradient).
  long long fill_ = -1;
  std::vector<float> path_;
};

}  // namespace chipfall::web

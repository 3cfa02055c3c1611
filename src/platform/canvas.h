// The small, renderer-neutral drawing interface the presentation draws through.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace chipfall {

/// A colour with straight (not premultiplied) alpha; every channel in 0..1.
struct CanvasColor {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  /// The same colour with its alpha multiplied by `factor`.
  constexpr CanvasColor WithAlpha(float factor) const { return {r, g, b, a * factor}; }
  /// From 0..255 channel values.
  static constexpr CanvasColor FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

/// A point or a size in canvas units (logical pixels unless a transform is pushed).
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

/// An axis-aligned rectangle: top-left corner and size, y pointing down.
struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
  }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool operator==(const RectF&) const = default;
};

/// One corner of a triangle given to FillTriangles; colours are interpolated across it.
struct CanvasVertex {
  Vec2 position;
  CanvasColor color;
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

/// Where and how a piece of text is drawn. `position` is the anchor the alignment refers to.
struct TextStyle {
  float size = 16.0f;  ///< em height in canvas units
  CanvasColor color{1.0f, 1.0f, 1.0f, 1.0f};
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool bold = false;
};

/// Drawing surface. Coordinates are logical pixels, x to the right and y down, origin at the
/// top-left corner; PushTransform maps a local space (such as board units) onto the parent one.
/// Every Push must be matched by its Pop within the frame.
class Canvas {
 public:
  virtual ~Canvas() = default;

  /// Logical size of the whole surface, in logical pixels (transforms do not change it).
  virtual float Width() const = 0;
  virtual float Height() const = 0;

  /// Fills the whole surface, ignoring clip and transform.
  virtual void Clear(CanvasColor color) = 0;
  virtual void FillRect(RectF rect, CanvasColor color) = 0;
  /// `radius` is clamped to half the shorter side.
  virtual void FillRoundedRect(RectF rect, float radius, CanvasColor color) = 0;
  virtual void FillCircle(Vec2 center, float radius, CanvasColor color) = 0;
  /// A ring whose outer edge is at `radius` and which is `thickness` wide inwards.
  virtual void StrokeCircle(Vec2 center, float radius, float thickness, CanvasColor color) = 0;
  /// A convex polygon, points in either winding order.
  virtual void FillPolygon(std::span<const Vec2> points, CanvasColor color) = 0;
  /// A triangle list (three vertices per triangle) with per-vertex colours, for gradients.
  virtual void FillTriangles(std::span<const CanvasVertex> vertices) = 0;
  virtual void DrawLine(Vec2 a, Vec2 b, float width, CanvasColor color) = 0;

  /// Draws UTF-8 text on one line.
  virtual void Text(std::string_view utf8, Vec2 position, const TextStyle& style) = 0;
  /// Size the text would take when drawn at `size`, in current canvas units.
  virtual Vec2 MeasureText(std::string_view utf8, float size, bool bold = false) = 0;

  /// Restricts drawing to `rect` (in current units) intersected with the enclosing clip.
  virtual void PushClip(RectF rect) = 0;
  virtual void PopClip() = 0;
  /// New local space: a local point p lands at parent point translate + p * scale.
  virtual void PushTransform(Vec2 translate, float scale) = 0;
  virtual void PopTransform() = 0;

  /// Layers: pictures the canvas keeps, so what does not change between frames is drawn once and
  /// then only shown. A layer composites as if its drawing had been done straight onto the
  /// canvas. Ids are never reused, not even across canvases, so an id from another canvas is
  /// simply not ready here. A canvas that keeps no pictures returns 0 from CreateLayer and the
  /// caller draws straight onto it.

  /// A new, empty layer of `size` logical pixels; its id (> 0), or 0 when layers are not kept.
  virtual int CreateLayer(Vec2 size) {
    (void)size;
    return 0;
  }
  /// True when the layer holds a picture drawn by Begin/EndLayer since it was made or invalidated.
  virtual bool LayerReady(int id) const {
    (void)id;
    return false;
  }
  /// Drawing up to EndLayer goes into the layer, cleared to transparent: its top-left corner is
  /// the origin, in logical pixels, with no clip. Layers do not nest.
  virtual void BeginLayer(int id) { (void)id; }
  virtual void EndLayer() {}
  /// Shows the layer stretched onto `rect` (current units), its alpha multiplied by `alpha`.
  virtual void DrawLayer(int id, RectF rect, float alpha = 1.0f) {
    (void)id;
    (void)rect;
    (void)alpha;
  }
  /// Forgets the picture; the layer must be drawn again before it shows anything.
  virtual void InvalidateLayer(int id) { (void)id; }
  /// Frees the layer; unknown ids are ignored.
  virtual void DestroyLayer(int id) { (void)id; }

  /// Shorthand for Text with a style built from the arguments.
  void Text(std::string_view utf8, Vec2 position, float size, CanvasColor color,
            TextAlignH alignH = TextAlignH::Left, TextAlignV alignV = TextAlignV::Top,
            bool bold = false) {
    Text(utf8, position, TextStyle{size, color, alignH, alignV, bold});
  }
};

/// A uniform scale followed by a translation; the transform stack is made of these.
struct CanvasTransform {
  Vec2 translate;
  float scale = 1.0f;

  constexpr Vec2 Apply(Vec2 p) const { return translate + p * scale; }
  constexpr RectF Apply(RectF r) const {
    return {translate.x + r.x * scale, translate.y + r.y * scale, r.w * scale, r.h * scale};
  }
  /// This transform applied after `local`: maps local space straight to this one's parent.
  constexpr CanvasTransform Then(Vec2 localTranslate, float localScale) const {
    return {Apply(localTranslate), scale * localScale};
  }
};

/// Headless canvas: draws nothing, keeps the clip/transform stacks balanced and measures text
/// with a fixed advance so layout code runs the same without a renderer.
class NullCanvas : public Canvas {
 public:
  NullCanvas(float width = 540.0f, float height = 960.0f) : width_(width), height_(height) {}
  using Canvas::Text;

  float Width() const override { return width_; }
  float Height() const override { return height_; }
  void Clear(CanvasColor) override {}
  void FillRect(RectF, CanvasColor) override {}
  void FillRoundedRect(RectF, float, CanvasColor) override {}
  void FillCircle(Vec2, float, CanvasColor) override {}
  void StrokeCircle(Vec2, float, float, CanvasColor) override {}
  void FillPolygon(std::span<const Vec2>, CanvasColor) override {}
  void FillTriangles(std::span<const CanvasVertex>) override {}
  void DrawLine(Vec2, Vec2, float, CanvasColor) override {}
  void Text(std::string_view, Vec2, const TextStyle&) override {}
  Vec2 MeasureText(std::string_view utf8, float size, bool bold = false) override {
    size_t glyphs = 0;
    for (unsigned char c : utf8) glyphs += (c & 0xC0) != 0x80 ? 1 : 0;
    return {static_cast<float>(glyphs) * size * (bold ? 0.62f : 0.58f), size * 1.17f};
  }
  void PushClip(RectF) override { ++clipDepth_; }
  void PopClip() override { --clipDepth_; }
  void PushTransform(Vec2, float) override { ++transformDepth_; }
  void PopTransform() override { --transformDepth_; }

  /// A cache that keeps nothing: layers exist, so the code filling them runs, but never become
  /// ready, so it runs again every frame.
  int CreateLayer(Vec2) override { return ++lastLayer_; }
  void BeginLayer(int) override { ++layerDepth_; }
  void EndLayer() override { --layerDepth_; }

  /// Open pushes; all are 0 after a balanced frame.
  int clipDepth() const { return clipDepth_; }
  int transformDepth() const { return transformDepth_; }
  int layerDepth() const { return layerDepth_; }

 private:
  float width_;
  float height_;
  int clipDepth_ = 0;
  int transformDepth_ = 0;
  int layerDepth_ = 0;
  int lastLayer_ = 0;
};

}  // namespace chipfall

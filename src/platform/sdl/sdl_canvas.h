// Canvas drawn with an SDL_Renderer: shapes as triangle geometry, text through SDL2_ttf.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/canvas.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace chipfall::sdl {

/// Where the canvas looks for DejaVuSans.ttf and DejaVuSans-Bold.ttf: $CHIPFALL_FONT_DIR when
/// set, else the system DejaVu folder.
std::vector<std::string> FontSearchFolders();

/// Canvas on an SDL renderer it does not own. Logical units are mapped to device pixels by
/// `pixelScale` (drawable size / window size on high-DPI screens), so shapes and text are
/// rendered at full device resolution. Edges of round shapes get a one-pixel alpha fringe
/// because SDL geometry has no anti-aliasing of its own.
class SdlCanvas : public Canvas {
 public:
  SdlCanvas(SDL_Renderer* renderer, float logicalWidth, float logicalHeight,
            float pixelScale = 1.0f);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  /// New surface size, e.g. after the window was resized or moved to another screen.
  void SetLogicalSize(float logicalWidth, float logicalHeight, float pixelScale);
  /// Drops leftover clips and transforms; called at the start of every frame.
  void BeginFrame();
  float pixelScale() const { return pixelScale_; }
  /// False when no font file could be opened and text is drawn as boxes.
  bool hasFont();
  /// Looks for the font files in `folders` instead of FontSearchFolders(); call before drawing
  /// any text.
  void SetFontFolders(std::vector<std::string> folders);
  /// Pixel format (an SDL_PixelFormatEnum) of new layers. Layers in the format of the surface
  /// they are shown on take the software renderer's fast blits; only 32-bit formats with alpha in
  /// the top byte are taken (ARGB8888, the default, or ABGR8888).
  void SetLayerFormat(uint32_t sdlPixelFormat);
  /// Rendered texts currently kept.
  size_t cachedTexts() const { return textCache_.size(); }

  using Canvas::Text;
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

  /// Layers are render-target textures at device resolution.
  int CreateLayer(Vec2 size) override;
  bool LayerReady(int id) const override;
  void BeginLayer(int id) override;
  void EndLayer() override;
  void DrawLayer(int id, RectF rect, float alpha = 1.0f) override;
  void InvalidateLayer(int id) override;
  void DestroyLayer(int id) override;
  /// Layers currently kept.
  size_t layerCount() const { return layers_.size(); }

  /// Most rendered texts kept as textures.
  static constexpr size_t kTextCacheLimit = 256;

 private:
  struct DeviceClip {
    int x, y, w, h;
  };
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  using LruList = std::list<std::pair<std::string, CachedText>>;
  struct Layer {
    Vec2 size;                       ///< logical pixels
    SDL_Texture* texture = nullptr;  ///< made on first use, at the pixel scale of that moment
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool ready = false;
    bool opaque = false;  ///< every pixel fully covered, so it is copied without blending
  };
  /// What drawing into a layer set aside, put back by EndLayer.
  struct SavedState {
    std::vector<CanvasTransform> transforms;
    std::vector<DeviceClip> clips;
    SDL_Texture* target = nullptr;
    int layer = 0;
  };

  const CanvasTransform& Top() const { return transforms_.back(); }
  void ApplyClip();
  void FillConvexDevice(const std::vector<Vec2>& points, CanvasColor color);
  int CircleSegments(float deviceRadius) const;
  TTF_Font* Font(int pixelSize, bool bold);
  bool OpenFontFiles();
  const CachedText* RenderText(std::string_view utf8, int pixelSize, bool bold);
  void DrawGlyphBoxes(std::string_view utf8, Vec2 position, const TextStyle& style);

  SDL_Renderer* renderer_;
  float width_;
  float height_;
  float pixelScale_;
  std::vector<CanvasTransform> transforms_;
  std::vector<DeviceClip> clips_;

  bool ttfStarted_ = false;
  bool fontsSearched_ = false;
  std::string fontPaths_[2];  ///< regular, bold; empty when missing
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  LruList textLru_;
  std::unordered_map<std::string, LruList::iterator> textCache_;

  std::unordered_map<int, Layer> layers_;
  SavedState saved_;                   ///< layer 0: not drawing into a layer
  std::vector<uint32_t> layerPixels_;  ///< scratch for EndLayer
  uint32_t layerFormat_;
  /// Layer ids are unique over all canvases of the thread, so a stale id never finds a layer.
  static thread_local int lastLayerId_;

  std::vector<std::string> fontFolders_;
  bool warnedNoFont_ = false;
};

}  // namespace chipfall::sdl

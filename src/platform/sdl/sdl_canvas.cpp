// Canvas drawn with an SDL_Renderer.
#include "platform/sdl/sdl_canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "platform/log.h"

namespace chipfall::sdl {
namespace {

// Draws shapes, text and cached layers through an SDL_Renderer. Callers give logical coordinates;
// the top transform turns them into device pixels, and clips are kept in device pixels. Curved
// shapes, polygons and lines become triangles with a transparent outer fringe that smooths their
// edges. Text comes from a cache of white textures tinted at draw time, or from plain boxes when
// no font can be used. BeginFrame resets the transform and clip stacks. A layer redirects drawing
// into a texture between BeginLayer and EndLayer, and DrawLayer can show it once it is ready.
constexpr const char* kFontFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr float kFringe = 1.0f;  ///< device pixels of alpha fade at round edges

// Rounds to the nearest step: 0.5 gives 127.5 and so 128.
Uint8 ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color ToSdl(CanvasColor c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The texture coordinates stay zero because the geometry here is drawn without a texture.
SDL_Vertex Vertex(Vec2 p, SDL_Color c) {
  return SDL_Vertex{{p.x, p.y}, c, {0.0f, 0.0f}};
}

// A vector too short to have a direction gives the zero vector instead of a division by almost
// zero.
Vec2 Normalized(Vec2 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 1e-6f ? Vec2{v.x / len, v.y / len} : Vec2{};
}

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

/// Number of UTF-8 code points.
size_t CountGlyphs(std::string_view utf8) {
  size_t count = 0;
  // Continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter such as é
  // counts once.
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

constexpr float kBoxAdvance = 0.6f;   ///< advance of a fallback glyph box, in ems
constexpr float kLineHeight = 1.17f;  ///< DejaVu's line height, in ems

}  // namespace

// The folder from the environment comes first, and OpenFontFiles keeps the first match for each
// face, so it wins over the system folder.
std::vector<std::string> FontSearchFolders() {
  std::vector<std::string> folders;
  if (const char* env = std::getenv("CHIPFALL_FONT_DIR"); env != nullptr && *env != '\0') {
    folders.emplace_back(env);
  }
  folders.emplace_back(kSystemFontFolder);
  return folders;
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, float logicalWidth, float logicalHeight,
                     float pixelScale)
    : renderer_(renderer),
      width_(logicalWidth),
      height_(logicalHeight),
      pixelScale_(pixelScale),
      layerFormat_(SDL_PIXELFORMAT_ARGB8888),
      fontFolders_(FontSearchFolders()) {
  // Replaces an unusable pixel scale and, through BeginFrame, lays down the base transform that
  // drawing needs.
  SetLogicalSize(logicalWidth, logicalHeight, pixelScale);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Shared by the canvases of a thread, so an id from one does not name a layer of another there.
// Ids start at 1; 0 means no layer.
thread_local int SdlCanvas::lastLayerId_ = 0;

// An open layer's texture is the current render target, so the former target is put back before
// textures are destroyed. Fonts must be closed before TTF_Quit.
SdlCanvas::~SdlCanvas() {
  if (saved_.layer != 0) SDL_SetRenderTarget(renderer_, saved_.target);
  for (auto& [id, layer] : layers_)
    if (layer.texture != nullptr) SDL_DestroyTexture(layer.texture);
  for (auto& [key, entry] : textLru_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

void SdlCanvas::SetLogicalSize(float logicalWidth, float logicalHeight, float pixelScale) {
  width_ = logicalWidth;
  height_ = logicalHeight;
  // Written as a negated test so that NaN is caught along with zero and negatives.
  if (!(pixelScale > 0.0f) || !std::isfinite(pixelScale)) pixelScale = 1.0f;
  // Layers are only marked not ready: they keep their textures, and BeginLayer replaces those
  // whose pixel size no longer fits.
  if (pixelScale != pixelScale_) {
    // Texts and layers were rendered for the old pixel density.
    for (auto& [id, layer] : layers_) layer.ready = false;
    for (auto& [key, entry] : textLru_) SDL_DestroyTexture(entry.texture);
    textLru_.clear();
    // The map holds iterators into textLru_, so the two must be emptied together.
    textCache_.clear();
  }
  pixelScale_ = pixelScale;
  // Rebuilds the base transform with the new scale and ends any layer still open.
  BeginFrame();
}

// Starts from one base transform and no clip, whatever pushes were left unmatched in the frame
// before.
void SdlCanvas::BeginFrame() {
  if (saved_.layer != 0) {
    Log::Warning("Canvas: a layer was left open");
    SDL_SetRenderTarget(renderer_, saved_.target);
    saved_ = {};
  }
  transforms_.assign(1, CanvasTransform{{0.0f, 0.0f}, pixelScale_});
  clips_.clear();
  ApplyClip();
}

// Passes the innermost clip to SDL. It has to run after each change to clips_ and after each
// change of render target, or SDL would go on cutting at an old rectangle.
void SdlCanvas::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const DeviceClip& c = clips_.back();
  const SDL_Rect rect{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlCanvas::Clear(CanvasColor color) {
  const SDL_Color c = ToSdl(color);
  // The clip is lifted so that the whole target is cleared, then restored.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  ApplyClip();
}

// Drawn without a fringe, so its edges are hard, unlike those of the shapes built from triangles.
void SdlCanvas::FillRect(RectF rect, CanvasColor color) {
  if (rect.w <= 0.0f || rect.h <= 0.0f) return;
  const RectF d = Top().Apply(rect);
  const SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  const SDL_FRect fr{d.x, d.y, d.w, d.h};
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &fr);
}

// A radius of 20 gives 125.7 / 2.5, rounded up to 51 segments; a radius of 2 would give 6 and is
// raised to 12. The upper bound of 360 limits the vertices of huge circles.
int SdlCanvas::CircleSegments(float deviceRadius) const {
  // About one segment per 2.5 device pixels of circumference keeps the outline smooth.
  const float segments = 2.0f * std::numbers::pi_v<float> * deviceRadius / 2.5f;
  return std::clamp(static_cast<int>(std::ceil(segments)), 12, 360);
}

void SdlCanvas::FillRoundedRect(RectF rect, float radius, CanvasColor color) {
  if (rect.w <= 0.0f || rect.h <= 0.0f) return;
  // At half the shorter side the corner arcs meet and the shape becomes a pill; a larger radius
  // would make them cross.
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
  const RectF d = Top().Apply(rect);
  const float r = radius * Top().scale;
  if (r < 0.5f) {
    // FillRect applies the transform itself, so it gets the logical rectangle and not d.
    FillRect(rect, color);
    return;
  }
  // A device radius of 20 gives 51 / 4 = 12 steps per corner, hence 13 points each and 52 in all.
  const int perCorner = std::max(3, CircleSegments(r) / 4);
  std::vector<Vec2> points;
  points.reserve(static_cast<size_t>(perCorner + 1) * 4);
  // The order matches the start angles below: top right from -90 degrees, bottom right from 0,
  // bottom left from 90, top left from 180. With y pointing down this walks the outline clockwise,
  // and a different order would make it cross itself.
  const Vec2 centers[4] = {{d.x + d.w - r, d.y + r},
                           {d.x + d.w - r, d.y + d.h - r},
                           {d.x + r, d.y + d.h - r},
                           {d.x + r, d.y + r}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start =
        -std::numbers::pi_v<float> * 0.5f + corner * std::numbers::pi_v<float> * 0.5f;
    for (int i = 0; i <= perCorner; ++i) {
      const float a = start + (std::numbers::pi_v<float> * 0.5f) * i / perCorner;
      points.push_back({centers[corner].x + std::cos(a) * r, centers[corner].y + std::sin(a) * r});
    }
  }
  FillConvexDevice(points, color);
}

void SdlCanvas::FillCircle(Vec2 center, float radius, CanvasColor color) {
  if (!(radius > 0.0f)) return;
  const Vec2 c = Top().Apply(center);
  const float r = radius * Top().scale;
  const int n = CircleSegments(r);
  std::vector<Vec2> points(static_cast<size_t>(n));
  // Stops before n, since point n would repeat point 0.
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * i / n;
    points[static_cast<size_t>(i)] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
  }
  FillConvexDevice(points, color);
}

// The stroke lies inside the radius: radius 10 with thickness 3 covers 7 to 10. A thickness that
// reaches the centre becomes a filled circle.
void SdlCanvas::StrokeCircle(Vec2 center, float radius, float thickness, CanvasColor color) {
  if (!(radius > 0.0f) || !(thickness > 0.0f)) return;
  if (thickness >= radius) {
    FillCircle(center, radius, color);
    return;
  }
  const Vec2 c = Top().Apply(center);
  const float outer = radius * Top().scale;
  // A ring thinner than a device pixel still shows, fainter.
  float inner = (radius - thickness) * Top().scale;
  CanvasColor shown = color;
  // With outer 10 and inner 9.5 the ring is drawn from 9 to 10 at half the alpha.
  if (outer - inner < 1.0f) {
    shown.a *= outer - inner;
    inner = outer - 1.0f;
  }
  const SDL_Color solid = ToSdl(shown);
  if (solid.a == 0) return;
  SDL_Color clear = solid;
  clear.a = 0;
  const int n = CircleSegments(outer);
  std::vector<SDL_Vertex> v;
  // Each segment has up to three quads of six vertices: the ring, the outer fade and the inner
  // fade.
  v.reserve(static_cast<size_t>(n) * 18);
  auto at = [&](int i, float r) {
    // The modulo makes the last segment end on exactly the first point, leaving no seam from
    // rounding.
    const float a = 2.0f * std::numbers::pi_v<float> * (i % n) / n;
    return Vec2{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
  };
  // Splits the strip piece into triangles a0 a1 b1 and a0 b1 b0; the a side and the b side each
  // have their own colour, which SDL blends between.
  auto quad = [&](Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1, SDL_Color ca, SDL_Color cb) {
    v.push_back(Vertex(a0, ca));
    v.push_back(Vertex(a1, ca));
    v.push_back(Vertex(b1, cb));
    v.push_back(Vertex(a0, ca));
    v.push_back(Vertex(b1, cb));
    v.push_back(Vertex(b0, cb));
  };
  // Held at the centre so that the inner fade of a small ring does not come out on the far side.
  const float innerFringe = std::max(0.0f, inner - kFringe);
  for (int i = 0; i < n; ++i) {
    quad(at(i, inner), at(i + 1, inner), at(i, outer), at(i + 1, outer), solid, solid);
    quad(at(i, outer), at(i + 1, outer), at(i, outer + kFringe), at(i + 1, outer + kFringe), solid,
         clear);
    if (inner > 0.0f) {
      quad(at(i, inner), at(i + 1, inner), at(i, innerFringe), at(i + 1, innerFringe), solid,
           clear);
    }
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// The points must follow the outline of a convex shape in order, in either direction, because the
// fill is a fan from their centroid. Fewer than three points draw nothing.
void SdlCanvas::FillPolygon(std::span<const Vec2> points, CanvasColor color) {
  if (points.size() < 3) return;
  std::vector<Vec2> device;
  device.reserve(points.size());
  for (Vec2 p : points) device.push_back(Top().Apply(p));
  FillConvexDevice(device, color);
}

// Fills a fan from the centroid in solid colour, then adds a strip around it that fades to
// transparent over kFringe pixels. The points are already in device pixels, which keeps the fringe
// equally wide at any scale.
void SdlCanvas::FillConvexDevice(const std::vector<Vec2>& given, CanvasColor color) {
  // Repeated corners (a pill's meeting arcs) would make zero-area triangles, which the software
  // renderer may take for a rectangle and draw as a stray line.
  std::vector<Vec2> points;
  points.reserve(given.size());
  for (Vec2 p : given) {
    if (!points.empty() && std::abs(p.x - points.back().x) < 1e-3f &&
        std::abs(p.y - points.back().y) < 1e-3f)
      continue;
    points.push_back(p);
  }
  // The outline is closed, so a last point equal to the first is a repeat too.
  while (points.size() > 1 && std::abs(points.front().x - points.back().x) < 1e-3f &&
         std::abs(points.front().y - points.back().y) < 1e-3f)
    points.pop_back();
  const size_t n = points.size();
  if (n < 3) return;
  const SDL_Color solid = ToSdl(color);
  if (solid.a == 0) return;
  // Keeps the same red, green and blue, so the fringe fades in alpha without shifting towards
  // black.
  SDL_Color clear = solid;
  clear.a = 0;
  Vec2 centroid;
  for (Vec2 p : points) centroid = centroid + p;
  centroid = centroid * (1.0f / static_cast<float>(n));

  // Outward normal of each edge i -> i+1, turned to point away from the centroid.
  std::vector<Vec2> edgeNormals(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % n];
    Vec2 normal = Normalized({b.y - a.y, a.x - b.x});
    // Testing against the centroid makes the result independent of the winding. For the edge (0,0)
    // to (10,0) of a 10 by 10 square the normal is (0,-1); the edge's middle lies at (0,-5) from
    // the centroid, the dot product is 5, and the normal stays.
    if (Dot(normal, (a + b) * 0.5f - centroid) < 0.0f) normal = normal * -1.0f;
    edgeNormals[i] = normal;
  }
  std::vector<SDL_Vertex> v;
  v.reserve(n * 9);
  std::vector<Vec2> outer(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 prev = edgeNormals[(i + n - 1) % n];
    const Vec2 next = edgeNormals[i];
    Vec2 normal = Normalized(prev + next);
    const float cosHalf = Dot(normal, next);
    // The corner moves further than the edges so that the fringe keeps its width along both. At a
    // square's corner cosHalf is 0.707 and the factor 1.414, which moves (0,0) to (-1,-1).
    const float miter = cosHalf > 0.34f ? 1.0f / cosHalf : 3.0f;  // bounded at sharp corners
    outer[i] = points[i] + normal * (kFringe * miter);
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    // Three triangles per edge: one of the solid fan, then two that make up the fringe strip.
    v.push_back(Vertex(centroid, solid));
    v.push_back(Vertex(points[i], solid));
    v.push_back(Vertex(points[j], solid));
    v.push_back(Vertex(points[i], solid));
    v.push_back(Vertex(outer[i], clear));
    v.push_back(Vertex(outer[j], clear));
    v.push_back(Vertex(points[i], solid));
    v.push_back(Vertex(outer[j], clear));
    v.push_back(Vertex(points[j], solid));
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlCanvas::FillTriangles(std::span<const CanvasVertex> vertices) {
  // Vertices left over from an incomplete triangle are dropped: 8 given, 6 drawn.
  const size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  std::vector<SDL_Vertex> v;
  v.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    v.push_back(Vertex(Top().Apply(vertices[i].position), ToSdl(vertices[i].color)));
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// Builds a rectangle around the segment whose ends stop at a and b, without caps, and fills it
// with the same soft fringe as other shapes.
void SdlCanvas::DrawLine(Vec2 a, Vec2 b, float width, CanvasColor color) {
  if (!(width > 0.0f)) return;
  const Vec2 da = Top().Apply(a);
  const Vec2 db = Top().Apply(b);
  float w = width * Top().scale;
  if (w < 1.0f) {
    color.a *= w;  // hairlines fade instead of vanishing
    w = 1.0f;
  }
  Vec2 dir = Normalized(db - da);
  if (dir == Vec2{}) dir = {1.0f, 0.0f};
  const Vec2 side = Vec2{-dir.y, dir.x} * (w * 0.5f);
  FillConvexDevice({da + side, db + side, db - side, da - side}, color);
}

void SdlCanvas::PushClip(RectF rect) {
  const RectF d = Top().Apply(rect);
  // Rounded outwards so that partly covered pixels stay visible: x 10.4 with width 5 becomes 10 to
  // 16.
  int x0 = static_cast<int>(std::floor(d.x));
  int y0 = static_cast<int>(std::floor(d.y));
  int x1 = static_cast<int>(std::ceil(d.x + std::max(0.0f, d.w)));
  int y1 = static_cast<int>(std::ceil(d.y + std::max(0.0f, d.h)));
  // The clip below already lies within all those under it, so intersecting with that one is
  // enough.
  if (!clips_.empty()) {
    const DeviceClip& p = clips_.back();
    x0 = std::max(x0, p.x);
    y0 = std::max(y0, p.y);
    x1 = std::min(x1, p.x + p.w);
    y1 = std::min(y1, p.y + p.h);
  }
  // An empty clip is kept as a 0x0 rectangle off the surface so nothing shows through.
  if (x1 <= x0 || y1 <= y0) {
    clips_.push_back({-1, -1, 0, 0});
  } else {
    clips_.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  ApplyClip();
}

void SdlCanvas::PopClip() {
  if (clips_.empty()) {
    Log::Warning("Canvas: PopClip without a matching PushClip");
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

void SdlCanvas::PushTransform(Vec2 translate, float scale) {
  // An unusable scale counts as 1 but is still pushed, so the caller's PopTransform stays matched.
  if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
  transforms_.push_back(Top().Then(translate, scale));
}

void SdlCanvas::PopTransform() {
  // The bottom entry carries the pixel scale and must stay, as every drawing call goes through the
  // stack.
  if (transforms_.size() <= 1) {
    Log::Warning("Canvas: PopTransform without a matching PushTransform");
    return;
  }
  transforms_.pop_back();
}

// Drops the cached texts along with the fonts, since they were rendered with the old faces.
// Clearing fontsSearched_ makes the next use search again; warnedNoFont_ is kept, so a second
// failure is not logged.
void SdlCanvas::SetFontFolders(std::vector<std::string> folders) {
  fontFolders_ = std::move(folders);
  fontsSearched_ = false;
  for (auto& [key, entry] : textLru_) SDL_DestroyTexture(entry.texture);
  textLru_.clear();
  textCache_.clear();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  fontPaths_[0].clear();
  fontPaths_[1].clear();
}

bool SdlCanvas::OpenFontFiles() {
  // The search runs once per set of folders. Font empties both paths when a file will not open,
  // which makes this answer false from then on.
  if (fontsSearched_) return !fontPaths_[0].empty() || !fontPaths_[1].empty();
  fontsSearched_ = true;
  // ttfStarted_ outlives a change of folders, so TTF_Init succeeds once and is matched by the one
  // TTF_Quit in the destructor.
  if (ttfStarted_ || TTF_Init() == 0) {
    ttfStarted_ = true;
    for (const std::string& folder : fontFolders_) {
      for (int i = 0; i < 2; ++i) {
        // Each face keeps its first match, so earlier folders take precedence and the two faces
        // may come from different folders.
        if (!fontPaths_[i].empty()) continue;
        const std::filesystem::path path = std::filesystem::path(folder) / kFontFiles[i];
        std::error_code ec;
        // The error code overload reports an unreadable folder as not found instead of throwing.
        if (std::filesystem::is_regular_file(path, ec)) fontPaths_[i] = path.string();
      }
    }
    // Either face stands in for the other when only one is found.
    if (fontPaths_[0].empty()) fontPaths_[0] = fontPaths_[1];
    if (fontPaths_[1].empty()) fontPaths_[1] = fontPaths_[0];
  }
  // The first path is enough to test, because the fallback above leaves both set or both empty.
  const bool found = !fontPaths_[0].empty();
  if (!found && !warnedNoFont_) {
    warnedNoFont_ = true;
    std::string where;
    for (const std::string& folder : fontFolders_) where += (where.empty() ? "" : ", ") + folder;
    Log::Warning(std::string("No usable font (") + kFontFiles[0] + " in " + where +
                 (ttfStarted_ ? "" : std::string("; TTF_Init failed: ") + TTF_GetError()) +
                 "); text is drawn as boxes");
  }
  return found;
}

bool SdlCanvas::hasFont() {
  // Opens a font at a small size as a probe, since a file may exist and still fail to load; a
  // success stays cached.
  return OpenFontFiles() && Font(16, false) != nullptr;
}

// Opens each size and weight once and keeps it until the folders change or the canvas is
// destroyed.
TTF_Font* SdlCanvas::Font(int pixelSize, bool bold) {
  if (!OpenFontFiles()) return nullptr;
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPaths_[bold ? 1 : 0].c_str(), pixelSize);
  if (font == nullptr) {
    if (!warnedNoFont_) {
      warnedNoFont_ = true;
      Log::Warning("Cannot open font " + fontPaths_[bold ? 1 : 0] + ": " + TTF_GetError() +
                   "; text is drawn as boxes");
    }
    // One failure turns fonts off for all sizes, so later texts go to boxes without trying the
    // file again.
    fontPaths_[0].clear();
    fontPaths_[1].clear();
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

// Returns the cached texture or makes one, and null if that fails. The pointer lasts only until
// the entry is evicted or the cache cleared, so it should be used at once.
const SdlCanvas::CachedText* SdlCanvas::RenderText(std::string_view utf8, int pixelSize,
                                                   bool bold) {
  std::string key(utf8);
  // The separator keeps the text apart from its size: "Go" at 24 bold ends in 24b after it.
  key += '\x1f';
  key += std::to_string(pixelSize);
  key += bold ? 'b' : 'r';
  if (auto it = textCache_.find(key); it != textCache_.end()) {
    // Moving the node to the front marks it as recently used, and splice keeps the iterators in
    // textCache_ valid.
    textLru_.splice(textLru_.begin(), textLru_, it->second);
    return &it->second->second;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (font == nullptr) return nullptr;
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  const std::string text(utf8);
  // Rendered white and tinted at draw time, so one texture serves every colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  CachedText entry{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Evicts from the back, the least recently used end, before adding, so the cache stays within
  // its limit.
  while (textLru_.size() >= kTextCacheLimit) {
    SDL_DestroyTexture(textLru_.back().second.texture);
    // The key is read from the list node, so this has to come before pop_back.
    textCache_.erase(textLru_.back().first);
    textLru_.pop_back();
  }
  textLru_.emplace_front(key, entry);
  textCache_[key] = textLru_.begin();
  return &textLru_.front().second;
}

void SdlCanvas::Text(std::string_view utf8, Vec2 position, const TextStyle& style) {
  if (utf8.empty() || !(style.size > 0.0f)) return;
  // Rendering at device size lets the texture be copied unscaled: size 16 at scale 1.5 is rendered
  // at 24 pixels.
  const float deviceSize = style.size * Top().scale;
  const int pixelSize = std::clamp(static_cast<int>(std::lround(deviceSize)), 1, 512);
  const CachedText* text = RenderText(utf8, pixelSize, style.bold);
  if (text == nullptr) {
    DrawGlyphBoxes(utf8, position, style);
    return;
  }
  const Vec2 anchor = Top().Apply(position);
  // The share of the width to the left of the anchor: a centred text 50 pixels wide at x 100
  // starts at 75.
  const float fx = style.alignH == TextAlignH::Left     ? 0.0f
                   : style.alignH == TextAlignH::Center ? 0.5f
                                                        : 1.0f;
  const float fy = style.alignV == TextAlignV::Top      ? 0.0f
                   : style.alignV == TextAlignV::Middle ? 0.5f
                                                        : 1.0f;
  // Whole device pixels keep glyphs crisp.
  const SDL_FRect dst{std::round(anchor.x - text->width * fx),
                      std::round(anchor.y - text->height * fy), static_cast<float>(text->width),
                      static_cast<float>(text->height)};
  const SDL_Color c = ToSdl(style.color);
  // The texture is shared by all colours and keeps the tint of its last use, so both tints are set
  // for each draw.
  SDL_SetTextureColorMod(text->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(text->texture, c.a);
  SDL_RenderCopyF(renderer_, text->texture, nullptr, &dst);
}

// Works in logical units throughout, because FillRect applies the transform. One box stands for
// each code point.
void SdlCanvas::DrawGlyphBoxes(std::string_view utf8, Vec2 position, const TextStyle& style) {
  const Vec2 size = MeasureText(utf8, style.size, style.bold);
  const float fx = style.alignH == TextAlignH::Left     ? 0.0f
                   : style.alignH == TextAlignH::Center ? 0.5f
                                                        : 1.0f;
  const float fy = style.alignV == TextAlignV::Top      ? 0.0f
                   : style.alignV == TextAlignV::Middle ? 0.5f
                                                        : 1.0f;
  float x = position.x - size.x * fx;
  const float top = position.y - size.y * fy + style.size * 0.3f;
  const float advance = style.size * kBoxAdvance;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // Skips UTF-8 continuation bytes, so a multi-byte character gets one box and one advance, in
    // line with CountGlyphs.
    if ((c & 0xC0) == 0x80) continue;
    // Blanks draw nothing but still move x forward, which keeps the gaps between words.
    if (c != ' ' && c != '\t') {
      FillRect({x + advance * 0.1f, top, advance * 0.75f, style.size * 0.72f}, style.color);
    }
    x += advance;
  }
}

// Measures at the rounded pixel size that Text uses, then scales back, so layout agrees with what
// is drawn. Size 10 at scale 1.25 is measured at 13 pixels, and a width of 26 pixels returns 20.8.
Vec2 SdlCanvas::MeasureText(std::string_view utf8, float size, bool bold) {
  if (!(size > 0.0f)) return {};
  const float scale = Top().scale;
  const int pixelSize = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 512);
  if (TTF_Font* font = Font(pixelSize, bold)) {
    int w = 0;
    // An empty text has zero width but still the height of a line.
    int h = TTF_FontHeight(font);
    if (!utf8.empty()) TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h);
    return {static_cast<float>(w) / scale, static_cast<float>(h) / scale};
  }
  return {static_cast<float>(CountGlyphs(utf8)) * size * kBoxAdvance, size * kLineHeight};
}

void SdlCanvas::SetLayerFormat(uint32_t sdlPixelFormat) {
  // EndLayer takes the top byte as alpha, which holds for these two formats; others are ignored. A
  // change affects only textures created later.
  if (sdlPixelFormat == SDL_PIXELFORMAT_ARGB8888 || sdlPixelFormat == SDL_PIXELFORMAT_ABGR8888)
    layerFormat_ = sdlPixelFormat;
}

// Only registers the size and returns 0 for an unusable one. The texture is made by the first
// BeginLayer.
int SdlCanvas::CreateLayer(Vec2 size) {
  if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y))
    return 0;
  const int id = ++lastLayerId_;
  layers_[id] = Layer{size};
  return id;
}

bool SdlCanvas::LayerReady(int id) const {
  auto it = layers_.find(id);
  return it != layers_.end() && it->second.ready;
}

void SdlCanvas::InvalidateLayer(int id) {
  // Keeps the texture, so redrawing at the same size needs no new one.
  if (auto it = layers_.find(id); it != layers_.end()) it->second.ready = false;
}

void SdlCanvas::DestroyLayer(int id) {
  auto it = layers_.find(id);
  if (it == layers_.end()) return;
  // Ending an open layer first returns drawing to the former target before the texture goes away.
  if (saved_.layer == id) EndLayer();
  if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
  layers_.erase(it);
}

void SdlCanvas::BeginLayer(int id) {
  auto it = layers_.find(id);
  if (it == layers_.end()) {
    Log::Warning("Canvas: BeginLayer of an unknown layer");
    return;
  }
  if (saved_.layer != 0) {
    Log::Warning("Canvas: layers do not nest");
    return;
  }
  Layer& layer = it->second;
  // Rounded up so that the layer's edge is not cut: 100.3 at scale 1.5 gives 151 pixels.
  const int w = std::clamp(static_cast<int>(std::ceil(layer.size.x * pixelScale_)), 1, 16384);
  const int h = std::clamp(static_cast<int>(std::ceil(layer.size.y * pixelScale_)), 1, 16384);
  if (layer.texture != nullptr && (layer.pixelWidth != w || layer.pixelHeight != h)) {
    SDL_DestroyTexture(layer.texture);
    layer.texture = nullptr;
  }
  if (layer.texture == nullptr) {
    layer.texture = SDL_CreateTexture(renderer_, layerFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    layer.pixelWidth = w;
    layer.pixelHeight = h;
  }
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  // On failure nothing has been saved yet, so the stacks are intact and no layer counts as open.
  if (layer.texture == nullptr || SDL_SetRenderTarget(renderer_, layer.texture) != 0) {
    Log::Warning(std::string("Canvas: cannot draw into a layer: ") + SDL_GetError());
    return;
  }
  // Puts the outer state aside for EndLayer; the non-zero id marks a layer as open.
  saved_ = {std::move(transforms_), std::move(clips_), target, id};
  // Inside the layer the origin is its own top left corner, and the caller's transforms and clips
  // do not apply.
  transforms_.assign(1, CanvasTransform{{0.0f, 0.0f}, pixelScale_});
  clips_.clear();
  ApplyClip();
  // Starts fully transparent, so areas left undrawn let the background through.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
}

void SdlCanvas::EndLayer() {
  if (saved_.layer == 0) {
    Log::Warning("Canvas: EndLayer without a matching BeginLayer");
    return;
  }
  Layer& layer = layers_[saved_.layer];
  // Blending onto a transparent target leaves premultiplied colour (alpha over alpha), while the
  // layer is later blended as straight alpha: divide the colour back out once here. Alpha is the
  // top byte in every layer format; the colour channels are treated alike.
  const int w = layer.pixelWidth;
  const int h = layer.pixelHeight;
  layerPixels_.resize(static_cast<size_t>(w) * h);
  Uint32 format = 0;
  // The texture may have been created before layerFormat_ changed, so its own format is asked for.
  SDL_QueryTexture(layer.texture, &format, nullptr, nullptr, nullptr);
  // Has to happen before the target is switched back, because SDL reads from the current target.
  bool read = SDL_RenderReadPixels(renderer_, nullptr, format, layerPixels_.data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer_, saved_.target);
  // The caller's stacks return even if the read failed; in that case the layer is not marked
  // ready.
  transforms_ = std::move(saved_.transforms);
  clips_ = std::move(saved_.clips);
  saved_ = {};
  ApplyClip();
  if (!read) {
    Log::Warning(std::string("Canvas: cannot read a layer back: ") + SDL_GetError());
    return;
  }
  bool opaque = true;
  for (uint32_t& p : layerPixels_) {
    const uint32_t a = p >> 24;
    if (a == 255) continue;
    opaque = false;
    if (a == 0) {
      p = 0;
      continue;
    }
    // Divides with rounding: alpha 128 and colour 64 give (16320 + 64) / 128 = 128. Blending can
    // leave a colour slightly above its alpha, such as 129 over 128, which would give 257, hence
    // the limit of 255.
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
  }
  SDL_UpdateTexture(layer.texture, nullptr, layerPixels_.data(), w * 4);
  // Remembers that no pixel needs blending, which lets DrawLayer copy the texture outright.
  layer.opaque = opaque;
  layer.ready = true;
}

// Draws nothing for a layer that is unknown or not ready, so callers have to fill it first.
void SdlCanvas::DrawLayer(int id, RectF rect, float alpha) {
  auto it = layers_.find(id);
  if (it == layers_.end() || !it->second.ready || it->second.texture == nullptr) return;
  if (rect.w <= 0.0f || rect.h <= 0.0f) return;
  const Layer& layer = it->second;
  const Uint8 a = ToByte(alpha);
  if (a == 0) return;
  const RectF d = Top().Apply(rect);
  // Whole device pixels: the software renderer would truncate them anyway.
  const float x0 = std::round(d.x);
  const float y0 = std::round(d.y);
  // Sizes come from the rounded edges, so layers sharing an edge meet without a gap: x 10.4 with
  // width 5.3 covers 10 to 16.
  const SDL_FRect dst{x0, y0, std::round(d.x + d.w) - x0, std::round(d.y + d.h) - y0};
  if (dst.w <= 0.0f || dst.h <= 0.0f) return;
  // Copying without blending is right only when both the layer and the requested alpha are fully
  // opaque.
  SDL_SetTextureBlendMode(layer.texture,
                          layer.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(layer.texture, a);
  SDL_RenderCopyF(renderer_, layer.texture, nullptr, &dst);
}

}  // namespace chipfall::sdl

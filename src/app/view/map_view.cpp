// The level map drawn procedurally: themed bands with scenery, a dotted path, level buttons.
#include "app/view/map_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "meta/level_map_assistant.h"
#include "meta/map_location.h"
#include "platform/game_time.h"

namespace chipfall {
namespace {

constexpr float kPi = 3.14159265f;

// Where a won level's stars sit, in button radii: the middle one's drop below the centre, the
// side ones' distance from it, the star's size, and the dark rim around it.
constexpr float kStarsDrop = 1.02f;
constexpr float kStarsSpread = 0.62f;
constexpr float kStarSize = 0.34f;
// DrawButtons paints a dark star this much larger under each star. ButtonExtent computes its
// bounds from the same constants, so a change here moves both together.
constexpr float kStarRim = 1.25f;

// The colour's own alpha is multiplied by the argument, so a translucent template colour stays
// translucent at the default of 1.
CanvasColor ToCanvas(const Color& c, float alpha = 1.0f) {
  return {c.r, c.g, c.b, c.a * alpha};
}

constexpr CanvasColor kWhite{1, 1, 1, 1};
constexpr CanvasColor kShadow{0.05f, 0.08f, 0.15f, 0.28f};
constexpr CanvasColor kGold = CanvasColor::FromBytes(255, 204, 51);
constexpr CanvasColor kGoldDark = CanvasColor::FromBytes(176, 108, 20);
constexpr CanvasColor kWonFill = CanvasColor::FromBytes(255, 159, 28);
constexpr CanvasColor kWonDeep = CanvasColor::FromBytes(226, 102, 16);
constexpr CanvasColor kCurrentFill = CanvasColor::FromBytes(255, 72, 132);
constexpr CanvasColor kCurrentDeep = CanvasColor::FromBytes(200, 30, 96);
constexpr CanvasColor kLockedFill = CanvasColor::FromBytes(134, 150, 174);
constexpr CanvasColor kLockedDeep = CanvasColor::FromBytes(96, 110, 134);
constexpr CanvasColor kLockedRim = CanvasColor::FromBytes(214, 222, 234);

/// Small deterministic generator so each location's scenery is the same every frame.
class SceneryRandom {
 public:
  // A xorshift generator can never leave a state of zero, so the added constant keeps seed 0
  // usable: it starts at 12345. The multiplication, wrapping at 32 bits, spreads neighbouring
  // seeds far apart.
  explicit SceneryRandom(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Only the low 24 bits are used, as many as a float holds exactly, so the result runs from 0
    // up to but never reaching 1. The chances by `kind` and the table picks below count on that.
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state_;
};

// Projects the point on the line and clamps the foot to the segment. For p (5, 4) and the segment
// (0, 0) to (2, 0), t is 2.5, clamped to 1, and the distance to (2, 0) is 5. A segment of no
// length is treated as the point a, which avoids dividing by zero.
float DistanceToSegment(float2 p, float2 a, float2 b) {
  float2 ab = b - a;
  float len2 = ab.sqrMagnitude();
  float t = len2 > 0.0f ? std::clamp(float2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return float2::Distance(p, a + ab * t);
}

// Ten points alternate between the outer radius and 45% of it, the first straight up since screen
// y grows downwards. A star is not convex, so it is built as a fan of triangles around its centre
// instead of one polygon; the modulo joins the last point to the first.
void FillStar(Canvas& canvas, Vec2 c, float outer, CanvasColor color, float rotation = 0.0f) {
  std::array<Vec2, 10> ring;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? outer : outer * 0.45f;
    float a = -kPi / 2 + rotation + static_cast<float>(i) * kPi / 5;
    ring[static_cast<size_t>(i)] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
  }
  std::vector<CanvasVertex> tris;
  for (size_t i = 0; i < 10; ++i) {
    tris.push_back({c, color});
    tris.push_back({ring[i], color});
    tris.push_back({ring[(i + 1) % 10], color});
  }
  canvas.FillTriangles(tris);
}

/// A vertical gradient over a rectangle: `bottom` at its lower edge, `top` at its upper one.
void FillGradient(Canvas& canvas, RectF r, CanvasColor top, CanvasColor bottom) {
  Vec2 tl{r.x, r.y}, tr{r.x + r.w, r.y}, bl{r.x, r.y + r.h}, br{r.x + r.w, r.y + r.h};
  std::array<CanvasVertex, 6> v{
      {{tl, top}, {tr, top}, {br, bottom}, {tl, top}, {br, bottom}, {bl, bottom}}};
  canvas.FillTriangles(v);
}

// A polygon of 16 corners; the centre and both radii are in screen pixels, so callers convert with
// S and Px first.
void FillEllipse(Canvas& canvas, Vec2 c, float rx, float ry, CanvasColor color) {
  std::array<Vec2, 16> p;
  for (size_t i = 0; i < p.size(); ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(p.size());
    p[i] = {c.x + std::cos(a) * rx, c.y + std::sin(a) * ry};
  }
  canvas.FillPolygon(p, color);
}

void FillTriangle(Canvas& canvas, Vec2 a, Vec2 b, Vec2 c, CanvasColor color) {
  std::array<Vec2, 3> p{a, b, c};
  canvas.FillPolygon(p, color);
}

/// Where a location's pictures go: its origin on the map and the camera showing it.
struct SceneryPen {
  // The pen only borrows the canvas and the camera, so it must not outlive them; DrawScenery makes
  // one for a single pass.
  Canvas& canvas;
  const MapCamera& camera;
  RectF area;
  float2 origin;
  /// A point of the location on the screen.
  Vec2 S(float x, float y) const {
    // Location coordinates have y upwards and the camera turns them into screen ones with y
    // downwards. The camera's screen starts at the map's own corner, hence the added area origin.
    float2 s = camera.WorldToScreen({origin.x + x, origin.y + y});
    return {area.x + s.x, area.y + s.y};
  }
  // For lengths only: no origin is added, so a position must go through S.
  float Px(float units) const { return units * camera.pixelsPerUnit(); }
};

/// One large shape along a side of a location: a hill, a stand of trees, an island, a range.
void DrawSideShape(const SceneryPen& pen, MapScenery scenery, float x, float y, bool left,
                   SceneryRandom& rng, CanvasColor ground, CanvasColor light) {
  // What y means depends on the scenery: it is the ground line for trees, mountains, lollipops and
  // volcanoes, but the centre for hills, islands and dunes. `left` tells which side the shape
  // stands on, so that its details can lean towards the middle of the map.
  switch (scenery) {
    case MapScenery::Meadow: {
      float r = rng.Range(2.2f, 3.4f);
      pen.canvas.FillCircle(pen.S(x, y), pen.Px(r),
                            Shade(Mix(ground, light, rng.Range(0.1f, 0.6f)), 0.88f));
      break;
    }
    case MapScenery::Forest: {
      for (int k = 0; k < 3; ++k) {
        // The trees step inwards from the edge by 0.9 units, each one lighter than the one before
        // and partly drawn over it.
        float px = x + (left ? 1.0f : -1.0f) * static_cast<float>(k) * 0.9f;
        float h = rng.Range(2.0f, 3.0f);
        CanvasColor c = Shade(ground, 0.62f + 0.08f * static_cast<float>(k));
        for (int layer = 0; layer < 3; ++layer) {
          // Each tier starts 0.28 of h higher and is narrower, with half widths of 0.55, 0.43 and
          // 0.31 of h. A tier is half of h tall, so the tiers overlap into one silhouette.
          float ly = y + static_cast<float>(layer) * h * 0.28f;
          float lw = h * (0.55f - 0.12f * static_cast<float>(layer));
          FillTriangle(pen.canvas, pen.S(px - lw, ly), pen.S(px + lw, ly), pen.S(px, ly + h * 0.5f),
                       c);
        }
      }
      break;
    }
    case MapScenery::Coast: {
      float r = rng.Range(1.6f, 2.4f);
      pen.canvas.FillCircle(pen.S(x, y), pen.Px(r * 1.08f),
                            CanvasColor::FromBytes(250, 244, 214, 160));
      pen.canvas.FillCircle(pen.S(x, y), pen.Px(r), CanvasColor::FromBytes(244, 216, 150));
      pen.canvas.FillCircle(pen.S(x + 0.2f, y + 0.25f), pen.Px(r * 0.7f),
                            CanvasColor::FromBytes(250, 228, 170));
      // A palm on the island.
      float px = x + (left ? 0.6f : -0.6f);
      // The trunk leans towards the middle of the map from either side.
      float lean = left ? 0.35f : -0.35f;
      Vec2 foot = pen.S(px, y);
      Vec2 crown = pen.S(px + lean, y + 1.5f);
      pen.canvas.DrawLine(foot, crown, pen.Px(0.16f), CanvasColor::FromBytes(150, 98, 52));
      for (int leaf = 0; leaf < 5; ++leaf) {
        // The leaves fan out at 18, 54, 90, 126 and 162 degrees. The height is squashed and
        // lowered by 0.2, so the outer leaves droop just below the crown while the middle one
        // rises 0.25 above it.
        float a = kPi * (0.1f + 0.2f * static_cast<float>(leaf));
        Vec2 tip = pen.S(px + lean + std::cos(a) * 0.9f, y + 1.5f + std::sin(a) * 0.45f - 0.2f);
        pen.canvas.DrawLine(crown, tip, pen.Px(0.16f), CanvasColor::FromBytes(46, 160, 80));
      }
      break;
    }
    case MapScenery::Mountains: {
      float h = rng.Range(3.0f, 4.5f);
      float half = h * 0.8f;
      CanvasColor rock = Mix(CanvasColor::FromBytes(120, 140, 178), ground, 0.3f);
      FillTriangle(pen.canvas, pen.S(x - half, y), pen.S(x + half, y), pen.S(x, y + h), rock);
      // The right half is painted again in a darker tone, which makes the flat triangle look lit
      // from the left.
      FillTriangle(pen.canvas, pen.S(x, y), pen.S(x + half, y), pen.S(x, y + h),
                   Shade(rock, 0.85f));
      // At 1 - cap of the height the mountain is exactly cap times its base width, so the snow's
      // edges follow the slopes. With h = 3 the snow starts 2.01 up, with a half width of 0.792
      // out of 2.4.
      float cap = 0.33f;
      FillTriangle(pen.canvas, pen.S(x - half * cap, y + h * (1 - cap)),
                   pen.S(x + half * cap, y + h * (1 - cap)), pen.S(x, y + h), kWhite);
      break;
    }
    case MapScenery::Desert: {
      // A long dune, lit on one flank.
      float r = rng.Range(2.4f, 3.6f);
      CanvasColor sand = Mix(CanvasColor::FromBytes(232, 196, 120), ground, 0.25f);
      FillEllipse(pen.canvas, pen.S(x, y), pen.Px(r * 1.4f), pen.Px(r * 0.6f), Shade(sand, 0.9f));
      // The lit ellipse is smaller and shifted up and inwards, leaving the darker sand visible as
      // the outer flank.
      FillEllipse(pen.canvas, pen.S(x + (left ? 0.4f : -0.4f), y + 0.2f), pen.Px(r * 0.9f),
                  pen.Px(r * 0.4f), Mix(sand, light, 0.35f));
      break;
    }
    case MapScenery::Candy: {
      // A big lollipop on a white stick.
      float r = rng.Range(1.2f, 1.8f);
      // The centre of the disc, which leaves 1.2 units of bare stick below its lower edge whatever
      // its radius.
      float top = y + r + 1.2f;
      pen.canvas.DrawLine(pen.S(x, y), pen.S(x, top), pen.Px(0.22f), kWhite);
      static constexpr CanvasColor swirl[] = {CanvasColor::FromBytes(255, 92, 150),
                                              CanvasColor::FromBytes(255, 240, 250),
                                              CanvasColor::FromBytes(120, 200, 255)};
      // The upper bound stays below 3, so the cast gives 0, 1 or 2, a valid index into the swirl.
      // The discs are drawn from large to small and the fourth repeats the colour of the first.
      int first = static_cast<int>(rng.Range(0.0f, 2.99f));
      for (int ring = 0; ring < 4; ++ring)
        pen.canvas.FillCircle(pen.S(x, top), pen.Px(r * (1.0f - 0.22f * static_cast<float>(ring))),
                              swirl[(first + ring) % 3]);
      break;
    }
    case MapScenery::Volcano: {
      // A dark cone with a glowing crater and a lava tongue.
      float h = rng.Range(3.0f, 4.2f);
      float half = h * 0.9f;
      CanvasColor rock = Mix(CanvasColor::FromBytes(70, 52, 50), ground, 0.3f);
      FillTriangle(pen.canvas, pen.S(x - half, y), pen.S(x + half, y), pen.S(x, y + h), rock);
      FillTriangle(pen.canvas, pen.S(x, y), pen.S(x + half, y), pen.S(x, y + h), Shade(rock, 0.8f));
      CanvasColor lava = CanvasColor::FromBytes(255, 120, 30);
      // The tongue is a triangle standing on its tip: wide at the crater, it narrows down to about
      // a third of the cone's height. The glow comes after it and covers its upper end.
      FillTriangle(pen.canvas, pen.S(x - 0.25f, y + h * 0.92f), pen.S(x + 0.25f, y + h * 0.92f),
                   pen.S(x + 0.1f, y + h * 0.35f), lava);
      pen.canvas.FillCircle(pen.S(x, y + h * 0.95f), pen.Px(0.35f), lava.WithAlpha(0.8f));
      break;
    }
    case MapScenery::Sky: {
      // A floating island with a tuft of grass, over a bank of cloud.
      float r = rng.Range(1.4f, 2.2f);
      CanvasColor cloud{1, 1, 1, 0.8f};
      // The clouds go first so that the island hides their inner parts. Its underside is a
      // triangle pointing down, and the grass ellipse afterwards covers the straight top edge.
      pen.canvas.FillCircle(pen.S(x - r * 0.6f, y - 0.4f), pen.Px(r * 0.6f), cloud);
      pen.canvas.FillCircle(pen.S(x + r * 0.6f, y - 0.5f), pen.Px(r * 0.55f), cloud);
      FillTriangle(pen.canvas, pen.S(x - r, y), pen.S(x + r, y), pen.S(x, y - r * 0.9f),
                   CanvasColor::FromBytes(150, 110, 80));
      FillEllipse(pen.canvas, pen.S(x, y), pen.Px(r), pen.Px(0.3f),
                  CanvasColor::FromBytes(110, 200, 110));
      break;
    }
  }
}

/// A tree, a patch of flowers or a cloud of the meadow.
void DrawMeadowDetail(const SceneryPen& pen, float2 p, float kind, float size, SceneryRandom& rng,
                      CanvasColor ground) {
  // `kind` lies between 0 and 1 and its thresholds are the shares: 45% trees, 40% flowers and 15%
  // clouds. The other detail functions choose in the same way with their own shares.
  if (kind < 0.45f) {
    // A round tree.
    FillEllipse(pen.canvas, pen.S(p.x, p.y + 0.45f), pen.Px(0.55f * size), pen.Px(0.18f * size),
                kShadow);
    // A rectangle needs its upper left corner in screen coordinates, so x and y are converted
    // separately with 0 for the other axis. The trunk hangs down from its top edge, because a
    // screen height grows downwards.
    pen.canvas.FillRect(
        {pen.S(p.x - 0.08f, 0).x, pen.S(0, p.y + 0.5f * size).y, pen.Px(0.16f), pen.Px(0.5f)},
        CanvasColor::FromBytes(128, 84, 44));
    pen.canvas.FillCircle(pen.S(p.x, p.y + 0.75f * size), pen.Px(0.55f * size),
                          Shade(ground, 0.7f));
    pen.canvas.FillCircle(pen.S(p.x - 0.12f, p.y + 0.88f * size), pen.Px(0.35f * size),
                          Shade(ground, 0.85f));
  } else if (kind < 0.85f) {
    // A patch of flowers.
    static constexpr CanvasColor petals[] = {
        {1, 1, 1, 1}, CanvasColor::FromBytes(255, 120, 170), CanvasColor::FromBytes(255, 222, 80)};
    for (int f = 0; f < 4; ++f) {
      // Braces fix the order of the two random draws, x before y. Constructor parentheses would
      // leave that order to the compiler and could place the flowers differently between builds.
      float2 q{p.x + rng.Range(-0.4f, 0.4f), p.y + rng.Range(-0.3f, 0.3f)};
      pen.canvas.FillCircle(pen.S(q.x, q.y), pen.Px(0.11f), petals[f % 3]);
      pen.canvas.FillCircle(pen.S(q.x, q.y), pen.Px(0.04f), CanvasColor::FromBytes(255, 170, 40));
    }
  } else {
    // A cloud drifting over the fields.
    CanvasColor cloud{1, 1, 1, 0.85f};
    pen.canvas.FillCircle(pen.S(p.x, p.y), pen.Px(0.5f * size), cloud);
    pen.canvas.FillCircle(pen.S(p.x + 0.5f * size, p.y - 0.1f), pen.Px(0.38f * size), cloud);
    pen.canvas.FillCircle(pen.S(p.x - 0.5f * size, p.y - 0.12f), pen.Px(0.34f * size), cloud);
  }
}

/// A pine, a toadstool or a bush of the forest.
void DrawForestDetail(const SceneryPen& pen, float2 p, float kind, float size, CanvasColor ground,
                      CanvasColor light) {
  if (kind < 0.6f) {
    // A pine.
    float h = 1.4f * size;
    pen.canvas.FillRect(
        {pen.S(p.x - 0.07f, 0).x, pen.S(0, p.y + 0.25f).y, pen.Px(0.14f), pen.Px(0.3f)},
        CanvasColor::FromBytes(100, 66, 40));
    for (int layer = 0; layer < 3; ++layer) {
      float ly = p.y + 0.2f + static_cast<float>(layer) * h * 0.25f;
      // Half widths of 0.42, 0.32 and 0.22 of h make the pine taper, and the tiers also lighten
      // towards the top.
      float lw = h * (0.42f - 0.1f * static_cast<float>(layer));
      FillTriangle(pen.canvas, pen.S(p.x - lw, ly), pen.S(p.x + lw, ly), pen.S(p.x, ly + h * 0.45f),
                   Shade(ground, 0.55f + 0.1f * static_cast<float>(layer)));
    }
  } else if (kind < 0.8f) {
    // A toadstool.
    pen.canvas.FillRect(
        {pen.S(p.x - 0.06f, 0).x, pen.S(0, p.y + 0.3f).y, pen.Px(0.12f), pen.Px(0.3f)},
        CanvasColor::FromBytes(245, 235, 215));
    pen.canvas.FillCircle(pen.S(p.x, p.y + 0.3f), pen.Px(0.26f),
                          CanvasColor::FromBytes(220, 50, 50));
    pen.canvas.FillCircle(pen.S(p.x - 0.1f, p.y + 0.42f), pen.Px(0.05f), kWhite);
    pen.canvas.FillCircle(pen.S(p.x + 0.1f, p.y + 0.36f), pen.Px(0.04f), kWhite);
  } else {
    // A bush.
    CanvasColor bush = Shade(Mix(ground, light, 0.5f), 0.75f);
    pen.canvas.FillCircle(pen.S(p.x, p.y), pen.Px(0.35f), bush);
    pen.canvas.FillCircle(pen.S(p.x + 0.3f, p.y - 0.05f), pen.Px(0.27f), bush);
    pen.canvas.FillCircle(pen.S(p.x - 0.3f, p.y - 0.05f), pen.Px(0.25f), bush);
  }
}

/// A wave crest, a starfish or a sail boat of the coast.
void DrawCoastDetail(const SceneryPen& pen, float2 p, float kind, SceneryRandom& rng) {
  if (kind < 0.7f) {
    // A wave crest.
    CanvasColor foam{1, 1, 1, 0.55f};
    // Each step draws one small peak 0.3 wide that begins where the last one ended, so three of
    // them join into a crest from 0.45 left of p to 0.45 right of it.
    for (int k = 0; k < 3; ++k) {
      float x0 = p.x - 0.45f + static_cast<float>(k) * 0.3f;
      pen.canvas.DrawLine(pen.S(x0, p.y), pen.S(x0 + 0.15f, p.y + 0.1f), pen.Px(0.07f), foam);
      pen.canvas.DrawLine(pen.S(x0 + 0.15f, p.y + 0.1f), pen.S(x0 + 0.3f, p.y), pen.Px(0.07f),
                          foam);
    }
  } else if (kind < 0.85f) {
    // A starfish in the shallows.
    FillStar(pen.canvas, pen.S(p.x, p.y), pen.Px(0.22f), CanvasColor::FromBytes(255, 128, 90),
             rng.Range(0.0f, 1.0f));
  } else {
    // A little sail boat.
    Vec2 hullL = pen.S(p.x - 0.45f, p.y), hullR = pen.S(p.x + 0.45f, p.y);
    // The corners go round the hull in order, as a filled polygon needs: along the deck, then back
    // along the narrower keel.
    std::array<Vec2, 4> hull{hullL, hullR, pen.S(p.x + 0.3f, p.y - 0.22f),
                             pen.S(p.x - 0.3f, p.y - 0.22f)};
    pen.canvas.FillPolygon(hull, CanvasColor::FromBytes(170, 80, 50));
    // The mast is never drawn: the two sails leave a gap of 0.05 where it would stand.
    FillTriangle(pen.canvas, pen.S(p.x, p.y + 0.05f), pen.S(p.x, p.y + 0.9f),
                 pen.S(p.x + 0.45f, p.y + 0.1f), kWhite);
    FillTriangle(pen.canvas, pen.S(p.x - 0.05f, p.y + 0.05f), pen.S(p.x - 0.05f, p.y + 0.7f),
                 pen.S(p.x - 0.35f, p.y + 0.1f), CanvasColor::FromBytes(255, 210, 90));
  }
}

/// A snowy pine, sparkles or a snow drift of the mountains.
void DrawMountainDetail(const SceneryPen& pen, float2 p, float kind, float size) {
  if (kind < 0.5f) {
    // A snowy pine.
    float h = 1.2f * size;
    for (int layer = 0; layer < 3; ++layer) {
      float ly = p.y + static_cast<float>(layer) * h * 0.25f;
      float lw = h * (0.4f - 0.1f * static_cast<float>(layer));
      FillTriangle(pen.canvas, pen.S(p.x - lw, ly), pen.S(p.x + lw, ly), pen.S(p.x, ly + h * 0.45f),
                   CanvasColor::FromBytes(60, 110, 110));
      // The snow starts 0.25 of h up a tier that is 0.45 of h tall. The tier has narrowed to about
      // 0.44 of its base width there, so the factor 0.45 keeps the snow on its slopes.
      FillTriangle(pen.canvas, pen.S(p.x - lw * 0.45f, ly + h * 0.25f),
                   pen.S(p.x + lw * 0.45f, ly + h * 0.25f), pen.S(p.x, ly + h * 0.45f), kWhite);
    }
  } else if (kind < 0.8f) {
    pen.canvas.FillCircle(pen.S(p.x, p.y), pen.Px(0.07f), kWhite.WithAlpha(0.9f));
    pen.canvas.FillCircle(pen.S(p.x + 0.4f, p.y + 0.3f), pen.Px(0.05f), kWhite.WithAlpha(0.8f));
  } else {
    // A snow drift.
    CanvasColor snow{1, 1, 1, 0.9f};
    pen.canvas.FillCircle(pen.S(p.x, p.y), pen.Px(0.4f), snow);
    pen.canvas.FillCircle(pen.S(p.x + 0.4f, p.y - 0.1f), pen.Px(0.3f), snow);
  }
}

/// A cactus, pebbles or a dry tuft of the desert.
void DrawDesertDetail(const SceneryPen& pen, float2 p, float kind, float size) {
  if (kind < 0.5f) {
    // A cactus with two arms.
    CanvasColor green = CanvasColor::FromBytes(70, 150, 80);
    float h = 0.9f * size;
    pen.canvas.DrawLine(pen.S(p.x, p.y), pen.S(p.x, p.y + h), pen.Px(0.2f), green);
    // An arm is an upright piece plus a level one joining it to the trunk at the same height. The
    // left arm leaves at 0.45 of h and the right one lower, at 0.3.
    pen.canvas.DrawLine(pen.S(p.x - 0.25f, p.y + h * 0.45f), pen.S(p.x - 0.25f, p.y + h * 0.75f),
                        pen.Px(0.13f), green);
    pen.canvas.DrawLine(pen.S(p.x - 0.25f, p.y + h * 0.45f), pen.S(p.x, p.y + h * 0.45f),
                        pen.Px(0.13f), green);
    pen.canvas.DrawLine(pen.S(p.x + 0.22f, p.y + h * 0.3f), pen.S(p.x + 0.22f, p.y + h * 0.6f),
                        pen.Px(0.13f), green);
    pen.canvas.DrawLine(pen.S(p.x + 0.22f, p.y + h * 0.3f), pen.S(p.x, p.y + h * 0.3f),
                        pen.Px(0.13f), green);
  } else if (kind < 0.8f) {
    // Pebbles.
    CanvasColor stone = CanvasColor::FromBytes(180, 150, 110);
    pen.canvas.FillCircle(pen.S(p.x, p.y), pen.Px(0.14f), stone);
    pen.canvas.FillCircle(pen.S(p.x + 0.25f, p.y + 0.05f), pen.Px(0.09f), Shade(stone, 0.85f));
  } else {
    // A dry tuft.
    CanvasColor straw = CanvasColor::FromBytes(200, 170, 90);
    // Three blades share one root and end 0.2 to the left, straight above and 0.2 to the right.
    for (int k = -1; k <= 1; ++k)
      pen.canvas.DrawLine(pen.S(p.x, p.y), pen.S(p.x + 0.2f * static_cast<float>(k), p.y + 0.35f),
                          pen.Px(0.05f), straw);
  }
}

/// A sweet, a candy cane or sprinkles of the candy hills.
void DrawCandyDetail(const SceneryPen& pen, float2 p, float kind, float size, SceneryRandom& rng) {
  static constexpr CanvasColor sweets[] = {
      CanvasColor::FromBytes(255, 92, 150), CanvasColor::FromBytes(255, 214, 70),
      CanvasColor::FromBytes(120, 200, 255), CanvasColor::FromBytes(160, 110, 230)};
  if (kind < 0.45f) {
    // A wrapped sweet.
    CanvasColor c = sweets[static_cast<int>(rng.Range(0.0f, 3.99f))];
    // The ends of the wrapper are two triangles meeting at the centre; the round sweet is drawn
    // last and hides where they touch.
    FillTriangle(pen.canvas, pen.S(p.x - 0.5f * size, p.y + 0.15f),
                 pen.S(p.x - 0.5f * size, p.y - 0.15f), pen.S(p.x, p.y), Shade(c, 0.85f));
    FillTriangle(pen.canvas, pen.S(p.x + 0.5f * size, p.y + 0.15f),
                 pen.S(p.x + 0.5f * size, p.y - 0.15f), pen.S(p.x, p.y), Shade(c, 0.85f));
    pen.canvas.FillCircle(pen.S(p.x, p.y), pen.Px(0.22f * size), c);
  } else if (kind < 0.7f) {
    // A candy cane.
    CanvasColor red = CanvasColor::FromBytes(230, 50, 70);
    float h = 0.9f * size;
    pen.canvas.DrawLine(pen.S(p.x, p.y), pen.S(p.x, p.y + h), pen.Px(0.13f), kWhite);
    // Short slanted stripes at 0.15, 0.43 and 0.71 of the stick's height. They come after the
    // white stick so that they show on top of it.
    for (int k = 0; k < 3; ++k) {
      float y0 = p.y + h * (0.15f + 0.28f * static_cast<float>(k));
      pen.canvas.DrawLine(pen.S(p.x - 0.06f, y0), pen.S(p.x + 0.06f, y0 + 0.1f), pen.Px(0.07f),
                          red);
    }
    pen.canvas.DrawLine(pen.S(p.x, p.y + h), pen.S(p.x + 0.2f, p.y + h + 0.15f), pen.Px(0.13f),
                        red);
    pen.canvas.DrawLine(pen.S(p.x + 0.2f, p.y + h + 0.15f), pen.S(p.x + 0.35f, p.y + h - 0.05f),
                        pen.Px(0.13f), red);
  } else {
    // Sprinkles.
    for (int k = 0; k < 4; ++k) {
      float2 q{p.x + rng.Range(-0.4f, 0.4f), p.y + rng.Range(-0.3f, 0.3f)};
      pen.canvas.DrawLine(pen.S(q.x, q.y), pen.S(q.x + 0.12f, q.y + 0.06f), pen.Px(0.06f),
                          sweets[k % 4]);
    }
  }
}

/// An ember, a lava pool or a charred rock of the volcano.
void DrawVolcanoDetail(const SceneryPen& pen, float2 p, float kind, float size) {
  if (kind < 0.4f) {
    // A lava pool with a bright rim.
    FillEllipse(pen.canvas, pen.S(p.x, p.y), pen.Px(0.5f * size), pen.Px(0.2f * size),
                CanvasColor::FromBytes(255, 90, 20));
    FillEllipse(pen.canvas, pen.S(p.x, p.y), pen.Px(0.3f * size), pen.Px(0.1f * size),
                CanvasColor::FromBytes(255, 200, 60));
  } else if (kind < 0.75f) {
    // A charred rock.
    CanvasColor rock = CanvasColor::FromBytes(60, 45, 45);
    FillTriangle(pen.canvas, pen.S(p.x - 0.35f, p.y), pen.S(p.x + 0.35f, p.y),
                 pen.S(p.x + 0.05f, p.y + 0.45f * size), rock);
  } else {
    // Embers rising.
    CanvasColor ember = CanvasColor::FromBytes(255, 160, 40, 220);
    // The embers get smaller with height, which makes the still picture read as rising.
    pen.canvas.FillCircle(pen.S(p.x, p.y), pen.Px(0.07f), ember);
    pen.canvas.FillCircle(pen.S(p.x + 0.2f, p.y + 0.35f), pen.Px(0.05f), ember);
    pen.canvas.FillCircle(pen.S(p.x - 0.15f, p.y + 0.6f), pen.Px(0.04f), ember);
  }
}

/// A cloud, a star or a kite of the sky.
void DrawSkyDetail(const SceneryPen& pen, float2 p, float kind, float size, SceneryRandom& rng) {
  if (kind < 0.55f) {
    CanvasColor cloud{1, 1, 1, 0.9f};
    pen.canvas.FillCircle(pen.S(p.x, p.y), pen.Px(0.45f * size), cloud);
    pen.canvas.FillCircle(pen.S(p.x + 0.45f * size, p.y - 0.1f), pen.Px(0.33f * size), cloud);
    pen.canvas.FillCircle(pen.S(p.x - 0.45f * size, p.y - 0.1f), pen.Px(0.3f * size), cloud);
  } else if (kind < 0.85f) {
    // The random angle is in radians, below 1, so the stars do not all point the same way.
    FillStar(pen.canvas, pen.S(p.x, p.y), pen.Px(0.16f), CanvasColor::FromBytes(255, 236, 120),
             rng.Range(0.0f, 1.0f));
  } else {
    // A kite on its string.
    std::array<Vec2, 4> kite{pen.S(p.x, p.y + 0.4f), pen.S(p.x + 0.25f, p.y),
                             pen.S(p.x, p.y - 0.3f), pen.S(p.x - 0.25f, p.y)};
    pen.canvas.FillPolygon(kite, CanvasColor::FromBytes(255, 110, 90));
    pen.canvas.DrawLine(pen.S(p.x, p.y - 0.3f), pen.S(p.x - 0.3f, p.y - 0.9f), pen.Px(0.03f),
                        kWhite.WithAlpha(0.8f));
  }
}

}  // namespace

// Nothing is opened here, since the camera needs the size of the area: the first Draw does that
// through Prepare. Until then OnPointer ignores its input.
MapView::MapView(LevelMapAssistant& assistant) : assistant_(assistant), displayer_(assistant) {}

// Right only for the area last given to Draw, because Prepare is what stores area_.
Vec2 MapView::ToScreen(float2 world) const {
  float2 s = displayer_.camera.WorldToScreen(world);
  return {area_.x + s.x, area_.y + s.y};
}

void MapView::Prepare(RectF area) {
  // Has to be compared before area_ is overwritten. An area that only moved needs no new camera,
  // since positions on the screen add the area's corner afterwards.
  bool resized = area.w != area_.w || area.h != area_.h;
  area_ = area;
  // The camera sees the area less a margin at the bottom: the map's lowest end stops there.
  float pixelsPerUnit = area.w / std::max(assistant_.mapSize, 1.0f);
  // The margin is given in map units, so it scales with the width of the area. At least half of
  // the height is left to the camera, so a very flat area still shows some map.
  float height = std::max(area.h - bottomMargin * pixelsPerUnit, area.h * 0.5f);
  if (!displayer_.isOpen()) {
    displayer_.Open(area.w, height);
  } else if (resized) {
    displayer_.FitCamera(area.w, height);
    // A move by nothing after the refit, so the new camera size passes through the same path as an
    // ordinary move.
    displayer_.Move({0.0f, 0.0f});
  }
}

// With r as the button radius, the stars reach 1.02 + 0.34 * 1.25 = 1.445 r below the centre and
// 1.045 r to each side, so the result is 2.09 r wide and 2.445 r high. The halo and the bouncing
// marker of the current level lie outside it. A level without a button gives an empty rectangle.
RectF MapView::ButtonExtent(int level) const {
  float2 world;
  if (!displayer_.FindButton(level, &world)) return {};
  Vec2 c = ToScreen(world);
  float r = Px(buttonRadius);
  // The stars below a won level reach furthest down; the caption of a locked one less far.
  float below = r * (kStarsDrop + kStarSize * kStarRim);
  float half = r * std::max(1.0f, kStarsSpread + kStarSize * kStarRim);
  return {c.x - half, c.y - r, 2 * half, r + below};
}

void MapView::Refresh() {
  displayer_.RefreshButtons();
}

// Reading clears the press, so one tap starts a level only once.
int MapView::TakePressedLevel() {
  int level = pressedLevel_;
  pressedLevel_ = 0;
  return level;
}

// Expected once a frame even when the pointer is idle, because Update at the end is what keeps the
// map gliding. Presses are followed in coordinates relative to the area's corner, which is what
// the camera works in.
bool MapView::OnPointer(const PointerState& pointer, float dt) {
  if (!displayer_.isOpen()) return false;
  Vec2 local{pointer.position.x - area_.x, pointer.position.y - area_.y};
  if (pointer.isBegan && area_.Contains(pointer.position)) {
    pressed_ = true;
    dragging_ = false;
    // Noted before the glide is stopped: a press that catches a moving map is meant to halt it and
    // must not also count as a tap on the level that happens to be under it.
    caught_ = displayer_.inertion.length() > 1.0f;
    displayer_.inertion = {};
    pressStart_ = last_ = local;
  }
  if (pressed_) {
    if (!dragging_) {
      Vec2 d = local - pressStart_;
      // The distance counts in any direction, although the map then moves only vertically. While
      // `control` is off no drag begins.
      if (std::sqrt(d.x * d.x + d.y * d.y) > dragThreshold && displayer_.control) {
        dragging_ = true;
        displayer_.BeginDrag();
        // The first step takes in the whole way since the press, so the map catches up with the
        // pointer instead of lagging by the threshold. Later steps add only the change since the
        // last frame.
        displayer_.DragBy({0.0f, local.y - pressStart_.y}, dt);
      }
    } else {
      displayer_.DragBy({0.0f, local.y - last_.y}, dt);
    }
    last_ = local;
    // A pointer that is simply no longer pressed ends the press too, so a missed release cannot
    // leave the map stuck in a drag.
    if (pointer.isEnded || !pointer.isPress) {
      if (dragging_) {
        displayer_.EndDrag();
      } else if (!caught_) {
        float2 world = displayer_.camera.ScreenToWorld({local.x, local.y});
        // The search reaches 30% beyond the drawn button to forgive an inexact tap. It may find
        // nothing, and a button that is not pressable is ignored.
        LevelButton* button = displayer_.ButtonAt(world, buttonRadius * 1.3f);
        if (button && button->pressable()) {
          pressedLevel_ = button->level;
          button->OnClick();
        }
      }
      pressed_ = dragging_ = false;
    }
  }
  // The wheel does not move the map directly: it changes the glide speed, which Update turns into
  // motion, so several notches add up.
  if (pointer.wheel.y != 0.0f && area_.Contains(pointer.position) && displayer_.control)
    displayer_.inertion.y -= pointer.wheel.y * 9.0f;
  displayer_.Update(dt);
  // False on the frame of a release, because the drag has just been cleared; a tap is learned from
  // TakePressedLevel, not from this result.
  return dragging_;
}

// Paints from back to front, in separate passes over all locations. Prepare must come first, as
// every position depends on the camera and area it sets.
void MapView::Draw(Canvas& canvas, RectF area) {
  Prepare(area);
  canvas.PushClip(area);
  CanvasColor fallback{0.55f, 0.8f, 0.5f, 1.0f};
  if (MapLocation* low = displayer_.lowestLocation())
    fallback = ToCanvas(low->locationTemplate().color1);
  // Covers the whole area first, because the bottom margin lies below the lowest band; it takes
  // that location's lower colour so the ground seems to go on.
  canvas.FillRect(area, fallback);
  // All bands and seams are finished before any scenery. In a single pass the next band or seam
  // would paint over pictures that reach across a border.
  for (auto& [order, location] : displayer_.locationsList) DrawLocation(canvas, *location);
  DrawSeams(canvas);
  for (auto& [order, location] : displayer_.locationsList) DrawScenery(canvas, *location);
  DrawPath(canvas);
  for (auto& [order, location] : displayer_.locationsList) DrawSign(canvas, *location);
  DrawButtons(canvas);
  // A soft shade at the top and bottom edges frames the map under the menus.
  float edge = std::min(area.h * 0.08f, 70.0f);
  FillGradient(canvas, {area.x, area.y, area.w, edge}, {0, 0, 0, 0.22f}, {0, 0, 0, 0});
  FillGradient(canvas, {area.x, area.y + area.h - edge, area.w, edge}, {0, 0, 0, 0},
               {0, 0, 0, 0.22f});
  canvas.PopClip();
}

void MapView::DrawLocation(Canvas& canvas, const MapLocation& location) {
  const MapLocationTemplate& t = location.locationTemplate();
  float2 base = displayer_.WorldOf(location.position());
  Vec2 top = ToScreen({0.0f, base.y + t.height});
  Vec2 bottom = ToScreen({0.0f, base.y});
  // The location's upper end has the smaller screen y, so it gives the rectangle's top. The band
  // always spans the full width, which is why x is 0 in both conversions.
  RectF band{area_.x, top.y, area_.w, bottom.y - top.y};
  FillGradient(canvas, band, ToCanvas(t.color2), ToCanvas(t.color1));
}

void MapView::DrawSeams(Canvas& canvas) {
  for (auto& [order, location] : displayer_.locationsList) {
    const MapLocation* next = location->nextLocation;
    // The last location has no neighbour above and so no seam.
    if (!next) continue;
    float y = displayer_.WorldOf(location->nextLocationConnector).y;
    float half = 1.6f;
    Vec2 top = ToScreen({0.0f, y + half});
    Vec2 mid = ToScreen({0.0f, y});
    Vec2 bottom = ToScreen({0.0f, y - half});
    CanvasColor below = ToCanvas(location->locationTemplate().color2);
    CanvasColor above = ToCanvas(next->locationTemplate().color1);
    CanvasColor middle = Mix(below, above, 0.5f);
    // Two gradients meet at the connector in the average of both colours, which hides the hard
    // edge between the bands. The blend reaches 1.6 units to either side: towards the upper
    // location's bottom colour above, and the lower one's top colour below.
    FillGradient(canvas, {area_.x, top.y, area_.w, mid.y - top.y}, above, middle);
    FillGradient(canvas, {area_.x, mid.y, area_.w, bottom.y - mid.y}, middle, below);
  }
}

void MapView::DrawScenery(Canvas& canvas, const MapLocation& location) {
  const MapLocationTemplate& t = location.locationTemplate();
  float2 origin = displayer_.WorldOf(location.position());
  // Skip pictures far off the screen.
  float screenTop = displayer_.camera.top() + 3.0f;
  float screenBottom = displayer_.camera.bottom() - 3.0f;
  // Tests only the height of a picture's base point; the 3 units added beyond each edge leave room
  // for the part that extends from it.
  auto visible = [&](float y) {
    float wy = origin.y + y;
    return wy < screenTop && wy > screenBottom;
  };
  SceneryPen pen{canvas, displayer_.camera, area_, origin};

  // The route through this location in its own coordinates: in at the lower connector, through the
  // levels, out at the upper one. The order matters, because clearOfPath measures against the line
  // between neighbouring points.
  std::vector<float2> path{t.previousConnector};
  for (const LevelButton& b : location.levelButtons()) path.push_back(b.position);
  // Without buttons the template's positions stand in, so the scenery still keeps off the route.
  if (location.levelButtons().empty())
    path.insert(path.end(), t.buttonPositions.begin(), t.buttonPositions.end());
  path.push_back(t.nextConnector);
  auto clearOfPath = [&](float2 p, float margin) {
    for (size_t i = 0; i + 1 < path.size(); ++i)
      if (DistanceToSegment(p, path[i], path[i + 1]) < margin) return false;
    return true;
  };

  // The seed comes from the location's order, so two locations sharing a template get different
  // scenery: order 0 gives 17 and order 1 gives 7936.
  SceneryRandom rng(static_cast<uint32_t>(location.order) * 7919u + 17u);
  CanvasColor ground = ToCanvas(t.color1);
  CanvasColor light = ToCanvas(t.color2);
  float w = assistant_.mapSize;

  // Large shapes along the sides first (hills, dunes, mountain ranges), then small ones.
  for (float y = 1.5f; y < t.height; y += rng.Range(4.0f, 6.5f)) {
    bool left = rng.Next() < 0.5f;
    // Centres lie from 1.5 units outside the map's edge to 0.2 inside it, so large shapes show
    // only partly and leave the middle free.
    float x = left ? rng.Range(-1.5f, 0.2f) : w - rng.Range(-1.5f, 0.2f);
    if (!visible(y)) continue;
    DrawSideShape(pen, t.scenery, x, y, left, rng, ground, light);
  }

  // A number of attempts, not of pictures: a height of 20 gives 22, and those too close to the
  // path or out of view are dropped without replacement.
  int count = static_cast<int>(t.height * 1.1f);
  for (int i = 0; i < count; ++i) {
    float2 p{rng.Range(0.4f, w - 0.4f), rng.Range(0.6f, t.height - 0.6f)};
    float kind = rng.Next();
    float size = rng.Range(0.8f, 1.2f);
    // The 1.25 units are measured from the picture's base point, so the path and its buttons stay
    // readable.
    if (!clearOfPath(p, 1.25f) || !visible(p.y)) continue;
    switch (t.scenery) {
      case MapScenery::Meadow:
        DrawMeadowDetail(pen, p, kind, size, rng, ground);
        break;
      case MapScenery::Forest:
        DrawForestDetail(pen, p, kind, size, ground, light);
        break;
      case MapScenery::Coast:
        DrawCoastDetail(pen, p, kind, rng);
        break;
      case MapScenery::Mountains:
        DrawMountainDetail(pen, p, kind, size);
        break;
      case MapScenery::Desert:
        DrawDesertDetail(pen, p, kind, size);
        break;
      case MapScenery::Candy:
        DrawCandyDetail(pen, p, kind, size, rng);
        break;
      case MapScenery::Volcano:
        DrawVolcanoDetail(pen, p, kind, size);
        break;
      case MapScenery::Sky:
        DrawSkyDetail(pen, p, kind, size, rng);
        break;
    }
  }
}

void MapView::DrawPath(Canvas& canvas) {
  const auto& points = displayer_.waypoints;
  // A line needs two points; with fewer there is nothing to draw.
  if (points.size() < 2) return;
  // The path beyond the next level to play is drawn fainter.
  float2 current;
  // Dots are compared with the current level by height, since the map climbs from level to level.
  // If that level has no button the limit is far above everything and the whole path is bright;
  // with a current level below 1 it is far below and the whole path is faint.
  float aheadFrom = displayer_.FindButton(assistant_.CurrentLevel(), &current) ? current.y : 1e9f;
  if (assistant_.CurrentLevel() < 1) aheadFrom = -1e9f;
  const float spacing = 0.42f;
  float dot = std::max(2.0f, Px(0.1f));
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    float2 a = displayer_.WorldOf(points[i]);
    float2 b = displayer_.WorldOf(points[i + 1]);
    if (std::max(a.y, b.y) < displayer_.camera.bottom() - 1 ||
        std::min(a.y, b.y) > displayer_.camera.top() + 1)
      continue;
    float len = float2::Distance(a, b);
    // Rounding to whole steps spaces the dots evenly between both ends: a length of 2 gives 4.76,
    // so 5 steps of 0.4. At least one step also covers two points in the same place.
    int steps = std::max(1, static_cast<int>(std::round(len / spacing)));
    // The end point is left out because the next segment starts with it; including it would draw
    // that dot twice and darken its shadow.
    for (int k = 0; k < steps; ++k) {
      float2 p = float2::Lerp(a, b, static_cast<float>(k) / static_cast<float>(steps));
      // Leaves a small gap around each button instead of running dots beneath it.
      if (displayer_.ButtonAt(p, buttonRadius * 1.15f)) continue;
      Vec2 sp = ToScreen(p);
      canvas.FillCircle({sp.x, sp.y + dot * 0.35f}, dot * 1.15f, kShadow);
      canvas.FillCircle(sp, dot, p.y > aheadFrom ? kWhite.WithAlpha(0.5f) : kWhite);
    }
  }
}

void MapView::DrawSign(Canvas& canvas, const MapLocation& location) {
  const MapLocationTemplate& t = location.locationTemplate();
  // The sign is placed by the first level, so a location without level positions gets none.
  if (t.buttonPositions.empty()) return;
  float2 first = t.buttonPositions.front();
  // The sign stands beside the location's first level, on the side away from the path.
  bool left = first.x > assistant_.mapSize * 0.5f;
  float2 at = displayer_.WorldOf(location.position() +
                                 float2{left ? 2.4f : assistant_.mapSize - 2.4f, first.y + 0.3f});
  Vec2 c = ToScreen(at);
  float fontSize = Px(0.42f);
  // The sign's title is in the player's language; a name without a text stands as it is.
  std::string key = "map/" + t.name;
  std::string title = UiText(key);
  // Getting the key back is taken to mean that there is no text for it, and the template's name is
  // shown instead.
  if (title == key) title = t.name;
  Vec2 text = canvas.MeasureText(title, fontSize, true);
  float w = text.x + Px(0.7f);
  float h = Px(0.8f);
  float margin = Px(0.2f);
  // The post keeps the intended spot while the board may slide to stay on the screen, so it is
  // saved before the clamp.
  float post = c.x;
  // With a 540-wide area at 0, a margin of 10 and a board of 200, the centre stays within 110 and
  // 430. A board of 600 would turn the bounds round (310 and 230), so the upper one is raised to
  // the lower and the board starts at the left margin.
  c.x = std::clamp(c.x, area_.x + margin + w / 2,
                   std::max(area_.x + margin + w / 2, area_.x + area_.w - margin - w / 2));
  post = std::clamp(post, c.x - w / 2 + Px(0.4f), c.x + w / 2 - Px(0.4f));
  // Drawn before the board, which hides its upper 0.4 units and leaves 0.6 showing below.
  canvas.FillRect({post - Px(0.08f), c.y, Px(0.16f), Px(1.0f)},
                  CanvasColor::FromBytes(110, 70, 40));
  canvas.FillRoundedRect({c.x - w / 2, c.y - h / 2 + Px(0.06f), w, h}, Px(0.2f), kShadow);
  canvas.FillRoundedRect({c.x - w / 2, c.y - h / 2, w, h}, Px(0.2f),
                         CanvasColor::FromBytes(150, 96, 52));
  canvas.FillRoundedRect(
      {c.x - w / 2 + Px(0.07f), c.y - h / 2 + Px(0.07f), w - Px(0.14f), h - Px(0.14f)}, Px(0.15f),
      CanvasColor::FromBytes(196, 134, 78));
  canvas.Text(title, c, fontSize, CanvasColor::FromBytes(255, 248, 230), TextAlignH::Center,
              TextAlignV::Middle, true);
}

void MapView::DrawButtons(Canvas& canvas) {
  float t = static_cast<float>(GameTime::unscaledTime());
  float r = Px(buttonRadius);
  for (auto& [order, location] : displayer_.locationsList) {
    for (const LevelButton& b : location->levelButtons()) {
      if (!b.visible) continue;
      float2 world = displayer_.WorldOf(location->position() + b.position);
      // Two units beyond the view leave room for the halo, stars and marker of a button whose
      // centre is already outside.
      if (world.y > displayer_.camera.top() + 2 || world.y < displayer_.camera.bottom() - 2)
        continue;
      Vec2 c = ToScreen(world);
      // `comingSoon` overrides the state: such a level shows the padlock and never the pulse, even
      // when it is the current one.
      bool locked = b.state == LevelButtonState::Locked || b.comingSoon;
      bool current = b.state == LevelButtonState::Current && !b.comingSoon;
      bool won = b.state == LevelButtonState::Won;

      float scale = 1.0f;
      if (current) {
        // Runs from 0 to 1. The button grows by up to 7% while the white halo widens from 1.35 to
        // 1.6 radii and fades out, like a ripple.
        float pulse = 0.5f + 0.5f * std::sin(t * 4.0f);
        scale = 1.0f + 0.07f * pulse;
        canvas.FillCircle(c, r * (1.35f + 0.25f * pulse), kWhite.WithAlpha(0.35f * (1 - pulse)));
        canvas.FillCircle(c, r * 1.28f, kCurrentFill.WithAlpha(0.25f));
      }
      // Everything below is sized by the scaled radius, so text, stars and marker pulse together
      // with the button.
      float rr = r * scale;
      CanvasColor fill = won ? kWonFill : current ? kCurrentFill : kLockedFill;
      CanvasColor deep = won ? kWonDeep : current ? kCurrentDeep : kLockedDeep;
      CanvasColor rim = locked ? kLockedRim : kWhite;

      canvas.FillCircle({c.x, c.y + rr * 0.14f}, rr * 1.04f, kShadow.WithAlpha(1.3f));
      // Stacked discs, each covering most of the last: the rim shows as a ring 16% wide, and the
      // fill sits slightly high so that the deep colour appears as a lower edge.
      canvas.FillCircle(c, rr, rim);
      canvas.FillCircle(c, rr * 0.84f, deep);
      canvas.FillCircle({c.x, c.y - rr * 0.06f}, rr * 0.78f, fill);
      canvas.FillCircle({c.x - rr * 0.18f, c.y - rr * 0.36f}, rr * 0.3f, kWhite.WithAlpha(0.35f));

      if (locked) {
        // Padlock: a shackle ring half hidden by the body.
        Vec2 lock{c.x, c.y - rr * 0.02f};
        CanvasColor metal = CanvasColor::FromBytes(250, 250, 252);
        canvas.StrokeCircle({lock.x, lock.y - rr * 0.14f}, rr * 0.27f, rr * 0.1f, metal);
        canvas.FillRoundedRect({lock.x - rr * 0.36f, lock.y - rr * 0.1f, rr * 0.72f, rr * 0.5f},
                               rr * 0.1f, metal);
        canvas.FillCircle({lock.x, lock.y + rr * 0.1f}, rr * 0.08f, kLockedDeep);
        canvas.FillRect({lock.x - rr * 0.03f, lock.y + rr * 0.1f, rr * 0.06f, rr * 0.16f},
                        kLockedDeep);
        std::string caption = b.comingSoon ? "soon" : b.label;
        Vec2 below{c.x, c.y + rr * 1.25f};
        Vec2 size = canvas.MeasureText(caption, rr * 0.45f, true);
        // The corner radius is half the height, which makes the ends fully round; the width
        // follows the measured caption.
        canvas.FillRoundedRect({below.x - size.x / 2 - rr * 0.18f, below.y - rr * 0.28f,
                                size.x + rr * 0.36f, rr * 0.56f},
                               rr * 0.28f, CanvasColor{0.1f, 0.14f, 0.25f, 0.45f});
        canvas.Text(caption, below, rr * 0.45f, kWhite, TextAlignH::Center, TextAlignV::Middle,
                    true);
        // A locked level is finished here: its label has gone into the caption, and it gets
        // neither a number on its face nor stars.
        continue;
      }

      // Three characters or more need smaller text to fit: "99" is drawn at 0.85 of the radius and
      // "100" at 0.7.
      float fontSize = rr * (b.label.size() > 2 ? 0.7f : 0.85f);
      canvas.Text(b.label, {c.x + rr * 0.04f, c.y + rr * 0.02f}, fontSize,
                  Shade(deep, 0.6f).WithAlpha(0.8f), TextAlignH::Center, TextAlignV::Middle, true);
      canvas.Text(b.label, {c.x, c.y - rr * 0.06f}, fontSize, kWhite, TextAlignH::Center,
                  TextAlignV::Middle, true);

      if (won) {
        for (int s = 0; s < 3; ++s) {
          float dx = (static_cast<float>(s) - 1.0f) * rr * kStarsSpread;
          // The middle star hangs lower and is larger than the side ones, so the row follows the
          // button's round edge.
          float dy = s == 1 ? rr * kStarsDrop : rr * 0.9f;
          Vec2 sc{c.x + dx, c.y + dy};
          float size = rr * (s == 1 ? kStarSize : 0.3f);
          // Filled from the left: with 2 stars, the first two are gold and the third is grey.
          bool earned = s < b.stars;
          FillStar(canvas, sc, size * kStarRim,
                   earned ? kGoldDark : CanvasColor{0.2f, 0.22f, 0.3f, 0.6f});
          FillStar(canvas, sc, size, earned ? kGold : CanvasColor::FromBytes(190, 196, 210));
        }
      }
      if (current) {
        // A bouncing marker over the next level to play.
        float bounce = std::abs(std::sin(t * 3.0f)) * rr * 0.25f;
        Vec2 tip{c.x, c.y - rr * 1.3f - bounce};
        FillTriangle(canvas, {tip.x - rr * 0.32f, tip.y - rr * 0.42f},
                     {tip.x + rr * 0.32f, tip.y - rr * 0.42f}, tip, kWhite);
        // A smaller triangle inside the white one, which leaves a white outline around the marker.
        FillTriangle(canvas, {tip.x - rr * 0.2f, tip.y - rr * 0.34f},
                     {tip.x + rr * 0.2f, tip.y - rr * 0.34f}, {tip.x, tip.y - rr * 0.08f},
                     kCurrentFill);
      }
    }
  }
}

}  // namespace chipfall

// A polyline drawn as a triangle mesh: the chain being drawn, the level map's path.
#include "presentation/line.h"

#include <cmath>
#include <numbers>

#include "framework/config.h"

namespace chipfall {
namespace {

// Turns a list of points into textured triangles. Edits store their value and raise changed_; the
// work waits for mesh(), which rebuilds once however many edits came before. Refresh picks the
// builder by type: Strip joins cross-sections along a path that may first be smoothed, while Quads
// lays down unconnected rectangles. Both read neighbouring points through GetPoint, which supplies
// the wrap-around for a closed line.
float2 Rotate90(float2 v) {
  return {-v.y, v.x};
}

float Dot(float2 a, float2 b) {
  return a.x * b.x + a.y * b.y;
}

// Normalised, or (0, 0) for a zero vector.
float2 Unit(float2 v) {
  float l = v.length();
  return l > 0 ? v / l : float2{0, 0};
}

float2 Bezier(float2 p0, float2 p1, float2 p2, float2 p3, float t) {
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

void Line::Configure(Config& c) {
  c.Enum("lineType", type,
         {{"Thread", ConnectionType::Thread},
          {"Chain", ConnectionType::Chain},
          {"Brick", ConnectionType::Brick}});
  c.Value("lineSmooth", smooth);
  c.Value("lineSmoothPower", smoothPower);
  c.Value("lineThickness", Thickness);
  // Awake copies Thickness into thickness_ and raises changed_, so the values just read reach the
  // next mesh.
  Awake();
}

void Line::Awake() {
  SetThickness(Thickness);
}

void Line::AddPoint(float2 p) {
  points_.push_back(p);
  changed_ = true;
}

void Line::ChangePoint(int id, float2 p) {
  if (id < 0 || id >= static_cast<int>(points_.size())) return;
  points_[id] = p;
  changed_ = true;
}

void Line::Clear() {
  points_.clear();
  changed_ = true;
}

void Line::SetThickness(float t) {
  thickness_ = t;
  changed_ = true;
}

void Line::SetLoop(bool l) {
  loop_ = l;
  changed_ = true;
}

const Line::Mesh& Line::mesh() {
  // type, smooth and smoothPower are public and can be written without raising changed_; after a
  // direct write, call Refresh.
  if (changed_) Refresh();
  return mesh_;
}

float2 Line::GetPoint(const std::vector<float2>& list, int i) const {
  if (list.empty()) return {0, 0};
  int n = static_cast<int>(list.size());
  if (n == 1) return list.front();
  if (i < 0) return loop_ ? list.back() : list.front();
  if (i >= n) return loop_ ? list.front() : list.back();
  return list[i];
}

void Line::Refresh() {
  mesh_ = Mesh{};
  changed_ = false;
  if (type == ConnectionType::Thread)
    Strip();
  else
    Quads();
}

void Line::Quads() {
  int n = static_cast<int>(points_.size());
  for (int i = 0; i < n; ++i) {
    // Quad i covers the segment from point i - 1 to point i, so i = 0 is the closing segment and
    // is made just for a looped Chain. Brick takes odd i: four points give quads 0-1 and 2-3 with
    // a gap between.
    bool make = i == 0 ? (type == ConnectionType::Chain && loop_)
                       : (type == ConnectionType::Chain || i % 2 == 1);
    if (!make) continue;
    float2 a = GetPoint(points_, i - 1), b = GetPoint(points_, i);
    float2 nrm = Unit(Rotate90(b - a)) * (thickness_ / 2);
    int k = static_cast<int>(mesh_.vertices.size());
    mesh_.vertices.insert(mesh_.vertices.end(), {a + nrm, a - nrm, b + nrm, b - nrm});
    mesh_.uv.insert(mesh_.uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Both triangles wind the same way round; keep that when reordering the vertices.
    mesh_.triangles.insert(mesh_.triangles.end(), {k, k + 1, k + 2, k + 3, k + 2, k + 1});
  }
}

void Line::Strip() {
  std::vector<float2> list;
  int n = static_cast<int>(points_.size());
  if (smooth > 1 && n > 2) {
    std::vector<float2> tangents(n, float2{0, 0});
    for (int i = 1; i + 1 < n; ++i) {
      // s bisects the corner and t is its perpendicular, turned to point towards the next point.
      // For (0,0), (1,0), (1,1) the middle tangent is about (0.71, 0.71). On a straight run the
      // two directions cancel and the tangent stays zero.
      float2 s = Unit(Unit(points_[i - 1] - points_[i]) + Unit(points_[i + 1] - points_[i]));
      float2 t{s.y, -s.x};
      if (Dot(t, points_[i + 1] - points_[i]) < 0) t = -t;
      tangents[i] = t;
    }
    for (int i = 0; i + 1 < n; ++i) {
      float2 a = points_[i], b = points_[i + 1];
      float len = (b - a).length() * smoothPower;
      // Each segment adds its start and smooth - 1 inner points, and its end comes from the next
      // segment. Three points with smooth 4 give 2 * 4 + 1 = 9.
      list.push_back(a);
      for (int k = 1; k < smooth; ++k)
        list.push_back(Bezier(a, a + tangents[i] * len, b - tangents[i + 1] * len, b,
                              static_cast<float>(k) / static_cast<float>(smooth)));
    }
    list.push_back(points_.back());
  } else {
    list = points_;
  }
  int count = static_cast<int>(list.size());
  if (count == 0) return;
  float distance = 0;
  auto pair = [&](int i, float d) {
    float2 q = list[i];
    float2 a = Unit(GetPoint(list, i - 1) - q), b = Unit(GetPoint(list, i + 1) - q);
    float2 m = Unit((a + b) * 0.5f);
    if (m == float2{0, 0}) m = Rotate90(a);
    float cosAB = std::clamp(Dot(a, b), -1.0f, 1.0f);
    float theta = std::acos(cosAB) * 180.0f / std::numbers::pi_v<float>;
    // Widens the joint so the strip keeps its thickness round a bend: at 90 degrees c is about
    // 0.71 and w about 1.41 times the thickness. Where the path folds back c nears 0, and the
    // plain thickness avoids a huge spike.
    float c = std::cos((90.0f - theta / 2) * std::numbers::pi_v<float> / 180.0f);
    float w = std::abs(c) > 1e-4f ? thickness_ / c : thickness_;
    float2 r = Rotate90(a);
    float2 offset = Unit(m * Dot(r, m)) * (w / 2);
    int k = static_cast<int>(mesh_.vertices.size());
    mesh_.vertices.insert(mesh_.vertices.end(), {q - offset, q + offset});
    mesh_.uv.insert(mesh_.uv.end(), {{1, d}, {0, d}});
    if (k >= 2) mesh_.triangles.insert(mesh_.triangles.end(), {k - 2, k - 1, k, k + 1, k, k - 1});
  };
  for (int i = 0; i < count; ++i) {
    if (i > 0) distance += (list[i] - list[i - 1]).length();
    pair(i, distance);
  }
  if (loop_ && count > 1) {
    distance += (list.front() - list.back()).length();
    // The first point is emitted again so that the closing piece ends at the full length, not at
    // texture coordinate 0.
    pair(0, distance);
  }
  // Scales the lengths to 0..1; coinciding points have no length to divide by.
  if (distance > 0)
    for (float2& uv : mesh_.uv) uv.y /= distance;
}

}  // namespace chipfall

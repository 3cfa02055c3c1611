// A polyline drawn as a triangle mesh: the chain being drawn, the level map's path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vec.h"

namespace chipfall {

class Config;

/// A polyline through points, turned into a mesh of triangles when its points change.
class Line {
 public:
  enum class ConnectionType : int32_t {
    Thread = 0,  ///< one continuous strip
    Chain = 1,   ///< a separate quad per segment
    Brick = 2    ///< a quad for every other segment
  };

  /// The triangles of the line, in the line's own plane.
  struct Mesh {
    std::vector<float2> vertices;
    /// Texture coordinates, one per vertex.
    std::vector<float2> uv;
    /// Three vertex indices per triangle.
    std::vector<int> triangles;
  };

  ConnectionType type = ConnectionType::Thread;
  /// Subdivisions per segment for Thread (no smoothing at 1 or less).
  int smooth = 1;
  /// Length of the smoothing tangents as a fraction of the segment length.
  float smoothPower = 0.33f;
  /// The template's thickness, copied into the current one when the line wakes.
  float Thickness = 1.0f;

  /// Reads type, smooth, smoothPower and Thickness (the template's looks).
  void Configure(Config& config);
  /// Takes the template's thickness as the current one.
  void Awake();

  void AddPoint(float2 point);
  /// Replaces point `id`; ignored when `id` is outside the points.
  void ChangePoint(int id, float2 point);
  void Clear();
  const std::vector<float2>& points() const { return points_; }

  float thickness() const { return thickness_; }
  void SetThickness(float t);
  bool loop() const { return loop_; }
  void SetLoop(bool l);

  /// The mesh of the current points, rebuilt first when they changed.
  const Mesh& mesh();
  /// Rebuilds the mesh now.
  void Refresh();
  bool changed() const { return changed_; }

 private:
  float2 GetPoint(const std::vector<float2>& list, int i) const;
  void Quads();
  void Strip();
  std::vector<float2> points_;
  float thickness_ = 1.0f;
  bool loop_ = false;
  bool changed_ = true;
  Mesh mesh_;
};

}  // namespace chipfall

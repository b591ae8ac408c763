#pragma once
// engine::CatmullRomPath: a curve through a list of points (uniform Catmull-Rom; the end points act
// as their own outer control points), sampled into a polyline of `subdivisions` pieces per
// segment so that it can be walked at constant speed by distance. The curve passes exactly
// through every given point: point k sits at distance WaypointDistance(k).
// Build() reuses its buffers, so rebuilding a path of the same size does not allocate.
#include <span>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class CatmullRomPath {
 public:
  // Needs at least one point; subdivisions below 1 count as 1.
  void Build(std::span<const Vector3> points, int subdivisions);

  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  int Subdivisions() const { return subdivisions_; }
  // The point at `distance` along the polyline (clamped to 0..Length()).
  Vector3 PointAt(float distance) const;
  // Direction of travel at `distance` (unit length; zero for a path of one point).
  Vector3 DirectionAt(float distance) const;
  float WaypointDistance(int waypoint) const {
    return lengths_[static_cast<std::size_t>(waypoint) * static_cast<std::size_t>(subdivisions_)];
  }
  const std::vector<Vector3>& Samples() const { return samples_; }

 private:
  // Index of the polyline piece that holds `distance`.
  std::size_t PieceAt(float distance) const;

  std::vector<Vector3> samples_;
  std::vector<float> lengths_;  // distance from the start to each sample
  int subdivisions_ = 1;
};

}  // namespace engine

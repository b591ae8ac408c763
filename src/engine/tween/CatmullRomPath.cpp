/*
 * Turns control points into a polyline with a running length at each sample, so that a distance
 * can be turned into a place or a direction by binary search. Build fills samples_ and lengths_
 * index for index, and the queries rely on that pairing and on lengths that never decrease.
 */
#include "engine/tween/CatmullRomPath.h"

#include <glm/gtx/spline.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

// glm::catmullRom is the uniform form: the tangent at a point is half the chord of its neighbours.
void CatmullRomPath::Build(std::span<const Vector3> points, int subdivisions) {
  if (points.empty()) throw std::invalid_argument("CatmullRomPath::Build needs at least one point");
  subdivisions_ = std::max(1, subdivisions);
  samples_.clear();
  lengths_.clear();
  samples_.push_back(points[0]);
  const std::size_t last = points.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    // Neighbours are clamped at both ends: for points A, B, C the first segment uses A, A, B, C
    // and the second A, B, C, C.
    const Vector3& p0 = points[i == 0 ? 0 : i - 1];
    const Vector3& p3 = points[std::min(i + 2, last)];
    // Each segment adds exactly subdivisions_ samples, the last being its end point, so with 4
    // subdivisions point 2 is sample 8. WaypointDistance depends on this.
    for (int s = 1; s < subdivisions_; ++s)
      samples_.push_back(glm::catmullRom(p0, points[i], points[i + 1], p3,
                                         static_cast<float>(s) / static_cast<float>(subdivisions_)));
    samples_.push_back(points[i + 1]);  // exact, not evaluated: the curve passes through its points
  }
  lengths_.push_back(0.0f);
  for (std::size_t i = 1; i < samples_.size(); ++i)
    lengths_.push_back(lengths_.back() + mathf::Distance(samples_[i - 1], samples_[i]));
}

std::size_t CatmullRomPath::PieceAt(float distance) const {
  // First sample beyond `distance`; the piece ends there.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  const auto end = static_cast<std::size_t>(it - lengths_.begin());
  // Needs at least two samples. With lengths 0, 2, 5, distance 2 gives end 2 and piece 1; distance
  // 5 gives end 3, clamped to 2, so again piece 1.
  return std::clamp<std::size_t>(end, 1, samples_.size() - 1) - 1;
}

Vector3 CatmullRomPath::PointAt(float distance) const {
  if (samples_.size() < 2) return samples_.empty() ? Vector3(0.0f) : samples_[0];
  if (distance >= Length()) return samples_.back();
  if (distance <= 0.0f) return samples_.front();
  const std::size_t i = PieceAt(distance);
  const float span = lengths_[i + 1] - lengths_[i];
  const float f = span > 0.0f ? (distance - lengths_[i]) / span : 0.0f;
  return mathf::LerpUnclamped(samples_[i], samples_[i + 1], f);
}

Vector3 CatmullRomPath::DirectionAt(float distance) const {
  if (samples_.size() < 2) return Vector3(0.0f);
  const std::size_t i = PieceAt(std::clamp(distance, 0.0f, Length()));
  return mathf::Normalized(samples_[i + 1] - samples_[i]);
}

}  // namespace engine

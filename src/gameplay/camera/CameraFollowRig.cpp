/*
 * Places the camera from a smoothed picture of its target, either along a route or freely behind
 * it. On a route, Measure builds the length table, Locate turns the target's position into a
 * distance along it, and PointAt turns distances back into points for PlaceOnRoute; the table must
 * therefore match the points before either lookup runs. Off a route, the smoothed focus and
 * direction go straight through PoseFor. Snap sets all of this state at once, and LateUpdate eases
 * it from there.
 */
#include "gameplay/camera/CameraFollowRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "runner/path/ComplexPathFollower.h"

namespace Farebolt::Helper {
namespace {

// Unit direction on the floor plane: (3, 5, 4) gives (0.6, 0, 0.8). A vertical or zero vector
// falls back to +Z, which avoids dividing by zero.
engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0.0f;
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : engine::Vector3(0.0f, 0.0f, 1.0f);
}

// Share of the remaining gap to close this frame. The exponential makes two half steps equal one
// whole step, so smoothing doesn't depend on frame rate; sharpness 6 at dt 1/60 closes about 9.5%.
float Blend(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

engine::Vector3 Floor(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

// The segments searched behind and ahead of the last one each frame: the target covers at most a
// few points a frame, and a narrow window keeps a route that doubles back near itself from pulling
// the camera onto its other leg.
constexpr int kSearchBack = 4;
constexpr int kSearchAhead = 48;

}  // namespace

engine::camera::CameraPose CameraFollowRig::Frame(engine::Vector3 focus, engine::Vector3 forward,
                                                  float height, float distance, float lookAhead) {
  const engine::Vector3 f = Flat(forward);
  const engine::Vector3 lookAt = focus + f * lookAhead;
  const engine::Vector3 position = focus - f * distance + engine::Vector3(0.0f, height, 0.0f);
  return {position, engine::rotation::LookRotation(lookAt - position)};
}

engine::camera::CameraPose CameraFollowRig::PoseFor(engine::Vector3 position, engine::Vector3 forward) const {
  return Frame(position, forward, height, distance, lookAhead);
}

const Qorvex::PathCreator::Path* CameraFollowRig::Route() const {
  const Qorvex::PathCreator::Path* route = path.Get();
  if (!route) {
    const engine::Transform* t = target.Get();
    const auto* follower =
        t ? t->GetGameObject().GetComponent<Qorvex::PathCreator::ComplexPathFollower>() : nullptr;
    route = follower ? follower->path.Get() : nullptr;
  }
  // PointAt and Locate read the first and last pairs of points, so a shorter route counts as none.
  return route && route->Positions().size() >= 2 ? route : nullptr;
}

// Returns true when the table was rebuilt, which LateUpdate takes as a new route. Lengths are
// flat, so points (0,0,0), (3,2,4), (3,2,10) give 0, 5, 11. The points must not be empty, which
// Route ensures.
bool CameraFollowRig::Measure(const std::vector<engine::Vector3>& points) {
  if (lengths_.size() == points.size() && measuredFirst_ == points.front() && measuredLast_ == points.back())
    return false;
  lengths_.assign(points.size(), 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i)
    lengths_[i] = lengths_[i - 1] + glm::length(Floor(points[i] - points[i - 1]));
  measuredFirst_ = points.front();
  measuredLast_ = points.back();
  // An index from the previous route could lie outside this one.
  segment_ = 0;
  return true;
}

float CameraFollowRig::Locate(const std::vector<engine::Vector3>& points, engine::Vector3 p,
                              bool everywhere) {
  const int last = static_cast<int>(points.size()) - 2;
  const int from = everywhere ? 0 : std::max(0, segment_ - kSearchBack);
  const int to = everywhere ? last : std::min(last, segment_ + kSearchAhead);
  const engine::Vector3 q = Floor(p);
  float best = -1.0f;
  float along = 0.0f;
  for (int i = from; i <= to; ++i) {
    const engine::Vector3 a = Floor(points[i]);
    const engine::Vector3 ab = Floor(points[i + 1]) - a;
    const float len2 = glm::dot(ab, ab);
    // Coinciding points make a segment of no length; u stays 0 there instead of dividing by zero.
    const float u = len2 > 1e-8f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const float d2 = glm::dot(q - (a + ab * u), q - (a + ab * u));
    if (best < 0.0f || d2 < best) {
      best = d2;
      segment_ = i;
      along = lengths_[i] + u * (lengths_[i + 1] - lengths_[i]);
    }
  }
  // Before the first point or past the last one the target walks on along the end pieces.
  if (segment_ == 0 || segment_ == last) {
    // The clamped u would pin the target to the route's ends. Projecting on the unclamped
    // direction gives a negative distance before the start, such as -3 for three units short, or
    // one beyond the total after the end; PointAt accepts both.
    const int i = segment_;
    const engine::Vector3 dir = Flat(points[i + 1] - points[i]);
    const float u = glm::dot(q - Floor(points[i]), dir);
    if (segment_ == 0 && u < 0.0f) along = u;
    if (segment_ == last && u > lengths_[i + 1] - lengths_[i]) along = lengths_[i] + u;
  }
  return along;
}

engine::Vector3 CameraFollowRig::PointAt(const std::vector<engine::Vector3>& points, float s) const {
  const std::size_t n = points.size();
  if (s <= 0.0f) return Floor(points[0]) + Flat(points[1] - points[0]) * s;
  if (s >= lengths_[n - 1])
    return Floor(points[n - 1]) + Flat(points[n - 1] - points[n - 2]) * (s - lengths_[n - 1]);
  // Here s lies strictly between 0 and the total, so the entry found is neither the first nor past
  // the end. With lengths 0, 5, 11 and s = 7 it finds 11, so i = 1 and u = 2/6.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), s);
  const std::size_t i = static_cast<std::size_t>(it - lengths_.begin()) - 1;
  const float span = lengths_[i + 1] - lengths_[i];
  const float u = span > 1e-6f ? (s - lengths_[i]) / span : 0.0f;
  return glm::mix(Floor(points[i]), Floor(points[i + 1]), u);
}

void CameraFollowRig::PlaceOnRoute(const std::vector<engine::Vector3>& points) {
  const engine::Vector3 behind = PointAt(points, along_ - distance) + offset_;
  const engine::Vector3 ahead = PointAt(points, along_ + lookAhead) + offset_;
  const engine::Vector3 focus = PointAt(points, along_) + offset_;
  // Seen from above, the view turns from the target towards the point ahead by at most keepInView, so
  // the target stays on a narrow portrait screen while the route ahead swings round a corner.
  const engine::Vector3 toFocus = Flat(focus - behind);
  const engine::Vector3 toAhead = Flat(ahead - behind);
  // Rounding can push the dot product just past 1, where acos would give NaN.
  const float apart = std::acos(std::clamp(glm::dot(toFocus, toAhead), -1.0f, 1.0f));
  const float limit = glm::radians(std::max(keepInView, 0.0f));
  engine::Vector3 view = toAhead;
  // Turns from toFocus by exactly the limit: 40 degrees apart with a limit of 10 gives k = 0.25
  // and weights sin 30 and sin 10, and Flat supplies the normalising. Nearly opposite directions
  // are left out because their weighted sum can all but cancel.
  if (apart > limit && apart < 3.1f) {
    const float k = limit / apart;
    view = Flat(toFocus * std::sin((1.0f - k) * apart) + toAhead * std::sin(k * apart));
  }
  // Keeping the distance to the point ahead leaves the downward tilt unchanged when the view is
  // turned.
  const float reach = glm::length(Floor(ahead - behind));
  const engine::Vector3 position(behind.x, floor_ + height, behind.z);
  const engine::Vector3 lookAt = engine::Vector3(behind.x, floor_, behind.z) + view * reach;
  // Kept so that smoothing carries on from this view if the route goes away.
  forward_ = view;
  GetTransform().SetPositionAndRotation(position, engine::rotation::LookRotation(lookAt - position));
}

void CameraFollowRig::Snap() {
  const engine::Transform* t = target.Get();
  if (!t) return;
  focus_ = t->Position();
  forward_ = Flat(t->Forward());
  lastTarget_ = focus_;
  placed_ = true;
  onRoute_ = false;
  if (const auto* route = Route()) {
    const auto& points = route->Positions();
    Measure(points);
    // The whole route is searched, since after a jump the target may be far from the last segment.
    along_ = Locate(points, focus_, true);
    offset_ = Floor(focus_) - PointAt(points, along_);
    floor_ = focus_.y;
    onRoute_ = true;
    PlaceOnRoute(points);
    return;
  }
  const auto pose = PoseFor(focus_, forward_);
  GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
}

void CameraFollowRig::LateUpdate() {
  const engine::Transform* t = target.Get();
  if (!t) return;
  if (!placed_) {
    Snap();
    return;
  }
  const float dt = GetWorld().GetTime().DeltaTime();
  // With no time passed there is no speed to divide out, and the pose stays.
  if (dt <= 0.0f) return;
  const engine::Vector3 at = t->Position();
  const float speed = glm::length(at - lastTarget_) / dt;
  lastTarget_ = at;
  // At 4 units per second with fullSpeed 8 and speedLookAhead 2, this adds 1 unit.
  const float ahead = speedLookAhead * std::clamp(speed / std::max(fullSpeed, 1e-3f), 0.0f, 1.0f);
  if (const auto* route = Route()) {
    const auto& points = route->Positions();
    if (Measure(points) || !onRoute_) {
      Snap();  // a new route (or the first one): start over on it
      return;
    }
    const float place = Locate(points, at, false);
    // Measured from the target's true place, not from along_, so smoothing lag and the speed lead
    // don't leak into the offset.
    const engine::Vector3 offset = Floor(at) - PointAt(points, place);
    const float follow = Blend(followSharpness, dt);
    along_ += (place + ahead - along_) * follow;
    offset_ = glm::mix(offset_, offset, follow);
    floor_ += (at.y - floor_) * follow;
    focus_ = at;
    PlaceOnRoute(points);
    return;
  }
  // Makes the next frame with a route start over through Snap.
  onRoute_ = false;
  forward_ = Flat(glm::mix(forward_, Flat(t->Forward()), Blend(turnSharpness, dt)));
  focus_ = glm::mix(focus_, at + forward_ * ahead, Blend(followSharpness, dt));
  const auto pose = PoseFor(focus_, forward_);
  GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace Farebolt::Helper

/*
 * Flattens the world onto a bonus route, as distance along it and offset across it, and scores
 * lanes on that strip. Observe has to return true before Lane means anything: it locates the
 * runner and route through Find while they are missing, then refreshes the runner's own distance,
 * the coins and the gates from nothing, while the obstacle sweeps are kept and widened from call
 * to call. Lane tries offsets from one edge of the track to the other, asks Score about each
 * against those lists, and changes no state itself.
 */
#include "tools/bot/RunnerView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "input/runner/SwerveInputMovement.h"
#include "runner/kit/PathRunner.h"
#include "runner/kit/StepBase.h"
#include "runner/kit/StepsManager.h"
#include "runner/path/ComplexPathFollower.h"
#include "runner/path/Path.h"
#include "runner/resources/ResourceGainCollectible.h"

namespace Farebolt::Tools {
namespace {

using engine::Vector3;

constexpr float kAhead = 10.0f;      // obstacles this far ahead along the route decide the lane
constexpr float kBehind = 1.0f;      // and those the runner is still passing
constexpr float kGateAhead = 14.0f;  // a step gate is aimed at from this far
constexpr float kLaneStep = 0.1f;

// The corners of a collider's shape on the floor, in the world.
std::vector<Vector3> Footprint(const engine::Collider& collider) {
  const engine::Transform& t = collider.GetTransform();
  // A collider of another kind keeps a zero half size, so its four corners fall together on its
  // centre. A capsule or sphere is taken as the square around its circle, a little larger than the
  // real shape at the corners.
  Vector3 half{0.0f};
  if (const auto* b = dynamic_cast<const engine::BoxCollider*>(&collider)) half = b->size * 0.5f;
  if (const auto* c = dynamic_cast<const engine::CapsuleCollider*>(&collider)) half = Vector3(c->radius);
  if (const auto* s = dynamic_cast<const engine::SphereCollider*>(&collider)) half = Vector3(s->radius);
  std::vector<Vector3> corners;
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      corners.push_back(t.TransformPoint(collider.center + Vector3(x * half.x, 0.0f, z * half.z)));
  return corners;
}

}  // namespace

RunnerView::RunnerView(engine::World& world) : world_(world) {}

void RunnerView::Find() {
  auto* runner = world_.FindObjectOfType<Qorvex::Runner::Common::PathRunner>();
  auto* follower =
      runner ? runner->GetGameObject().GetComponent<Qorvex::PathCreator::ComplexPathFollower>() : nullptr;
  auto* path = follower ? follower->path.Get() : nullptr;
  body_ = runner ? runner->GetGameObject().GetComponentInChildren<Qorvex::Runner::SwerveInputMovement>()
                 : nullptr;
  if (!path || !body_) return;
  runner_ = &runner->GetTransform();
  route_ = path->Positions();
  distance_.assign(route_.size(), 0.0f);
  // Height is left out, so a climb adds nothing: points at (x, z) of (0, 0), (3, 4) and (3, 10)
  // get the distances 0, 5 and 11.
  for (std::size_t i = 1; i < route_.size(); ++i) {
    Vector3 d = route_[i] - route_[i - 1];
    d.y = 0.0f;
    distance_[i] = distance_[i - 1] + std::sqrt(d.x * d.x + d.z * d.z);
  }
  if (auto* capsule = body_->GetGameObject().GetComponent<engine::CapsuleCollider>())
    radius_ = capsule->radius;
}

// Takes the nearest route point, the last one excepted so that a next point exists, and projects
// onto the segment that starts there. The projection isn't clamped. On a segment starting at the
// origin along +z, a point at x 2, z 3 gives along 3 and across 2.
RunnerView::Place RunnerView::OnRoute(const Vector3& point) const {
  std::size_t best = 0;
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < route_.size(); ++i) {
    const Vector3 d = point - route_[i];
    const float d2 = d.x * d.x + d.z * d.z;
    if (d2 < nearest) nearest = d2, best = i;
  }
  if (route_.size() < 2) return {};
  Vector3 tangent = route_[best + 1] - route_[best];
  tangent.y = 0.0f;
  const float length = std::sqrt(tangent.x * tangent.x + tangent.z * tangent.z);
  // Two points in the same place give no direction to divide by, so the offset is taken as zero.
  if (length < 1e-5f) return {distance_[best], 0.0f};
  tangent /= length;
  const Vector3 d = point - route_[best];
  return {distance_[best] + d.x * tangent.x + d.z * tangent.z, d.x * tangent.z - d.z * tangent.x};
}

void RunnerView::Widen(const engine::Collider& collider) {
  auto it = std::find_if(sweeps_.begin(), sweeps_.end(),
                         [&](const Sweep& s) { return s.handle == collider.GetHandle(); });
  for (const Vector3& corner : Footprint(collider)) {
    const Place p = OnRoute(corner);
    if (it == sweeps_.end()) {
      sweeps_.push_back({collider.GetHandle(), p.along, p.along, p.across, p.across});
      // The push may have moved the vector's storage, so the iterator is taken anew before the
      // next corners widen the entry.
      it = sweeps_.end() - 1;
      continue;
    }
    it->alongMin = std::min(it->alongMin, p.along);
    it->alongMax = std::max(it->alongMax, p.along);
    it->acrossMin = std::min(it->acrossMin, p.across);
    it->acrossMax = std::max(it->acrossMax, p.across);
  }
}

bool RunnerView::Observe() {
  if (!body_ || !engine::Object::Alive(body_->GetHandle()) || route_.size() < 2) Find();
  if (!body_ || route_.size() < 2) return false;
  me_ = OnRoute(runner_->Position()).along;
  for (engine::Collider* collider : world_.FindObjectsOfType<engine::Collider>()) {
    if (!collider->Enabled() || collider->isTrigger) continue;
    if (!collider->GetGameObject().CompareTag("Obstacle")) continue;
    Widen(*collider);
  }
  coins_.clear();
  for (auto* coin : world_.FindObjectsOfType<Qorvex::Runner::ResourceGainCollectible>())
    coins_.push_back(OnRoute(coin->GetTransform().Position()));
  gates_.clear();
  for (auto* steps : world_.FindObjectsOfType<Qorvex::Runner::StepsManager>()) {
    steps->GetSteps();
    for (const auto& step : steps->steps)
      if (auto* s = step.Get()) gates_.push_back({OnRoute(s->GetTransform().Position()), s->GetMultiplier()});
  }
  return true;
}

float RunnerView::Current() const { return body_ ? body_->GetTransform().LocalPosition().x : 0.0f; }

float RunnerView::MoveMax() const { return body_ ? body_->moveMax : 0.0f; }

// Minus infinity when an obstacle ahead reaches the lane; else the gates' and coins' worth there.
float RunnerView::Score(float lane, float margin) const {
  // Touching edges count as clear. With a radius of 0.3 and a margin of 0.2, an obstacle across
  // 0.6 to 1.4 leaves lane 0 open (0.5 falls short of 0.6) and shuts lane 0.2 (0.7 passes it).
  const float reach = radius_ + margin;
  for (const Sweep& s : sweeps_) {
    if (s.alongMax < me_ - kBehind || s.alongMin > me_ + kAhead) continue;
    if (lane + reach > s.acrossMin && lane - reach < s.acrossMax)
      return -std::numeric_limits<float>::infinity();
  }
  float score = 0.0f;
  // Only the nearest pair of gates ahead counts: the better of its two is worth running through.
  float nearest = std::numeric_limits<float>::max();
  for (const Gate& g : gates_)
    if (g.at.along > me_ && g.at.along < me_ + kGateAhead) nearest = std::min(nearest, g.at.along);
  // With no gate ahead, `nearest` is still the largest float and nothing matches. The weight of
  // 100 puts gates before coins: a multiplier better by 0.3 outweighs 29 coins.
  for (const Gate& g : gates_)
    if (std::fabs(g.at.along - nearest) < 1.0f && std::fabs(g.at.across - lane) < 0.9f)
      score += 100.0f * g.multiplier;
  for (const Place& c : coins_)
    if (c.along > me_ && c.along < me_ + kAhead && std::fabs(c.across - lane) < 0.5f) score += 1.0f;
  return score;
}

float RunnerView::Lane(float margin) const {
  const float limit = MoveMax();
  const float now = Current();
  float best = now;
  float bestScore = -std::numeric_limits<float>::infinity();
  // The small slack keeps the right edge in the scan when the repeated additions round slightly
  // past it.
  for (float lane = -limit; lane <= limit + 1e-4f; lane += kLaneStep) {
    const float score = Score(lane, margin);
    // Equal scores go to the lane nearer the runner, which avoids needless steering. If every lane
    // is blocked, neither test passes (infinity minus infinity is not a number) and `best` stays
    // the present lane; the retry below runs at margin zero, so it can't recurse again.
    if (score > bestScore + 1e-3f ||
        (std::fabs(score - bestScore) <= 1e-3f && std::fabs(lane - now) < std::fabs(best - now)))
      best = lane, bestScore = score;
  }
  // Nowhere clear at this margin: the lane that is clear when merely not touching.
  if (std::isinf(bestScore) && margin > 0.0f) return Lane(0.0f);
  return std::clamp(best, -limit, limit);
}

}  // namespace Farebolt::Tools

/*
 * Predicts when the commuter would touch something if it kept holding or let go, by tracking
 * nearby colliders from frame to frame and running their motion forward. Observe does the
 * bookkeeping: it finds the player and route, advances the clock, rebuilds the blocking gate
 * doors, then updates or drops the tracked obstacles. FirstContact only reads that state, stepping
 * the commuter along the route with AlongRoute and measuring the gap with Clearance. Observe must
 * therefore run first in each frame, so that poses are current and destroyed colliders are gone
 * before they are dereferenced.
 */
#include "tools/bot/HazardView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/alerts/AlertIndicator.h"
#include "gameplay/obstacles/ObstacleGate.h"
#include "gameplay/player/PlayerMover.h"
#include "runner/path/ComplexPathFollower.h"
#include "runner/path/Path.h"
#include "runner/resources/PlayerResourceBase.h"
#include "runner/resources/ResourceDrop.h"

namespace Farebolt::Tools {
namespace {

using engine::Vector3;

constexpr float kStep = 1.0f / 30.0f;  // the prediction's time step
constexpr float kNear = 14.0f;         // obstacles farther than this along the floor are ignored

// Yaw 0 faces +z and a positive yaw leans towards +x, the same convention as Turn, so turning (0,
// 0, 1) by this result gives back the flat heading.
float YawOf(const engine::Transform& t) {
  const Vector3 f = t.Forward();
  return std::atan2(f.x, f.z);
}

// (x, z) of `v` turned by `yaw` about +y.
Vector3 Turn(const Vector3& v, float yaw) {
  const float c = std::cos(yaw), s = std::sin(yaw);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// Brings a difference of two yaws to the short way round: a change read as 350 degrees becomes
// -10, so crossing the half turn does not look like a fast spin.
float WrapAngle(float a) {
  while (a > 3.14159265f) a -= 6.2831853f;
  while (a < -3.14159265f) a += 6.2831853f;
  return a;
}

}  // namespace

HazardView::HazardView(engine::World& world) : world_(world) {}

void HazardView::FindPlayer() {
  player_.Reset(world_.FindObjectOfType<PlayerMover>());
  if (!player_) return;
  if (auto* capsule = player_->GetGameObject().GetComponent<engine::CapsuleCollider>())
    radius_ = capsule->radius *
              std::max(player_->GetTransform().LossyScale().x, player_->GetTransform().LossyScale().z);
  auto* follower = player_->follower.Get();
  auto* path = follower ? follower->path.Get() : nullptr;
  // Without a follower or path the route is left empty, which makes Observe look again next frame
  // and AlongRoute keep the commuter in place.
  route_ = path ? path->Positions() : std::vector<Vector3>{};
  routeIndex_ = 0;
}

bool HazardView::Finished() const { return !player_ || player_->_endReached || !player_->_canMove; }

bool HazardView::Carried() const { return player_ && player_->_autoSpeed; }

// Distances are flat and run to object positions, not edges. Gates count whether open or shut.
// Obstacles beyond kNear are not tracked, so a larger distance than that is answered from the
// gates alone.
bool HazardView::NothingWithin(float distance) const {
  if (!player_) return true;
  const Vector3 me = player_->GetTransform().Position();
  const auto near = [&](const Vector3& at) {
    const Vector3 d = at - me;
    return d.x * d.x + d.z * d.z < distance * distance;
  };
  for (const GateWatch& g : gates_)
    if (near(g.position)) return false;
  for (const Obstacle& o : obstacles_)
    if (o.threat && near(o.position)) return false;
  return true;
}

// Needs a player, and reads the motion stored in obstacles_, so Track calls it after updating the
// entry. Anything without a ResourceDrop on itself or a parent is a threat.
bool HazardView::Threatens(const engine::Collider& collider) const {
  const engine::GameObject& object = collider.GetGameObject();
  const auto* drop = object.GetComponent<Qorvex::Runner::ResourceDrop>();
  if (!drop) drop = object.GetComponentInParent<Qorvex::Runner::ResourceDrop>();
  if (!drop) return true;
  if (player_->_powerup) return false;  // the board ride knocks commuters away
  // Gloves are thrown at a commuter standing ahead; one walking in from the side is not aimed at.
  const auto it = std::find_if(obstacles_.begin(), obstacles_.end(),
                               [&](const Obstacle& o) { return o.handle == collider.GetHandle(); });
  // The speed limit is 0.1 units a second. A remembered lastMotion also counts, so a walker that
  // has paused is still treated as walking.
  const bool walking =
      it != obstacles_.end() && (it->velocity.x * it->velocity.x + it->velocity.z * it->velocity.z > 0.01f ||
                                 it->lastMotion != Vector3{0.0f});
  const auto* gloves = player_->GetGameObject().GetComponent<Qorvex::Runner::PlayerResourceBase>();
  return walking || !(gloves && gloves->HasResource(drop->ResourceData(), drop->Drop()));
}

// Rebuilds doors_ from scratch on each call, while gates_ persists because a blink can only be
// told from the lamp colour and change time of earlier frames.
void HazardView::WatchGates(float now) {
  constexpr float kBlinkSeen = 0.35f;  // a lamp that changed colour this recently is blinking
  doors_.clear();
  for (auto* gate : world_.FindObjectsOfType<Obstacles::ObstacleGate>()) {
    auto it = std::find_if(gates_.begin(), gates_.end(),
                           [&](const GateWatch& g) { return g.gate == gate->GetHandle(); });
    if (it == gates_.end()) it = gates_.insert(gates_.end(), GateWatch{gate->GetHandle()});
    it->position = gate->GetTransform().Position();
    bool blinking = false;
    if (auto* lights = gate->alertIndicator.Get(); lights && !lights->indicatorRenderers.empty()) {
      if (auto* lamp = lights->indicatorRenderers.front().Get()) {
        const engine::Color color =
            lamp->DrawnMaterial(static_cast<std::size_t>(std::max(lights->indicatorMatIndex, 0))).MainColor();
        // Each change restarts the 0.35 s window, so a lamp that keeps switching faster than that
        // stays blinking throughout. The stored colour starts as transparent black, so a gate
        // first seen with another colour counts as blinking at first.
        if (color != it->lamp) it->lamp = color, it->changedAt = now;
        blinking = blinkingIsShut_ && it->changedAt >= 0.0f && now - it->changedAt < kBlinkSeen;
      }
    }
    const float gateYaw = YawOf(gate->GetTransform());
    const std::pair<engine::Transform*, float> doors[] = {
        {gate->doorLeft.Get(), gate->doorLeftOpenRotation.y},
        {gate->doorRight.Get(), gate->doorRightOpenRotation.y}};
    for (const auto& [door, blockingYaw] : doors) {
      auto* collider = door ? door->GetGameObject().GetComponent<engine::BoxCollider>() : nullptr;
      if (!collider) continue;
      if (!collider->Enabled() && !blinking) continue;  // fully open and steady: passable
      Obstacle shut;
      shut.collider.Reset(collider);
      shut.handle = collider->GetHandle();
      shut.position = door->Position();
      // The door is entered in its blocking pose rather than its present one, converted from
      // degrees. With equal stops and no velocity or turn rate, Clearance keeps it there for the
      // whole prediction.
      shut.yaw = shut.minYaw = shut.maxYaw = gateYaw + blockingYaw * 0.01745329f;
      doors_.push_back(shut);
    }
  }
}

// With dt of zero a known obstacle keeps its stored pose and motion, and only its collider, seen
// mark and threat are refreshed; this also avoids dividing by zero.
void HazardView::Track(const engine::Collider& collider, float dt) {
  const engine::Transform& t = collider.GetTransform();
  const Vector3 position = t.Position();
  const float yaw = YawOf(t);
  auto it = std::find_if(obstacles_.begin(), obstacles_.end(),
                         [&](const Obstacle& o) { return o.handle == collider.GetHandle(); });
  if (it == obstacles_.end()) {
    Obstacle made;
    made.collider.Reset(&collider);
    made.handle = collider.GetHandle();
    made.position = position;
    made.yaw = made.minYaw = made.maxYaw = yaw;
    obstacles_.push_back(made);
    it = obstacles_.end() - 1;
  } else if (dt > 0.0f) {
    // A little smoothing: a gate that starts to swing is believed after two frames.
    const Vector3 velocity = (position - it->position) / dt;
    const float yawRate = WrapAngle(yaw - it->yaw) / dt;
    // From rest, a steady speed of 1 reads as 0.7 after one frame and 0.91 after two. The old
    // position and yaw must still be in place above, as they are overwritten next.
    it->velocity = it->velocity * 0.3f + velocity * 0.7f;
    it->yawRate = it->yawRate * 0.3f + yawRate * 0.7f;
    it->position = position;
    // A stored yaw of 3.10 followed by a reading of -3.10 becomes about 3.18, so maxYaw grows a
    // little instead of minYaw jumping by a full turn.
    it->yaw = it->yaw + WrapAngle(yaw - it->yaw);  // unwrapped, so the stops compare
    it->minYaw = std::min(it->minYaw, it->yaw);
    it->maxYaw = std::max(it->maxYaw, it->yaw);
    // Only speeds above 0.5 units a second are remembered, so the fading smoothed velocity of a
    // walker that stops does not replace its real walking velocity.
    if (it->velocity.x * it->velocity.x + it->velocity.z * it->velocity.z > 0.25f)
      it->lastMotion = it->velocity;
  }
  it->collider.Reset(&collider);
  it->seen = true;
  it->threat = Threatens(collider);
}

// Door leaves are handled by WatchGates, so Observe skips them here to avoid tracking the same
// collider twice.
bool HazardView::IsGateDoor(const engine::Collider& collider) const {
  const engine::Transform* parent = collider.GetTransform().Parent();
  const auto* gate = parent ? parent->GetGameObject().GetComponent<Obstacles::ObstacleGate>() : nullptr;
  return gate && (gate->doorLeft.Get() == &collider.GetTransform() ||
                  gate->doorRight.Get() == &collider.GetTransform());
}

bool HazardView::Observe(float dt) {
  if (!player_) FindPlayer();
  if (!player_) return false;
  if (route_.empty()) FindPlayer();

  // Where on the route the commuter is: the nearest point, searched a little around the last one.
  const Vector3 me = player_->GetTransform().Position();
  if (!route_.empty()) {
    // At index 100 the search covers points 80 to 139. The window keeps the index from jumping to
    // a distant stretch of route that happens to pass close by.
    const std::size_t from = routeIndex_ > 20 ? routeIndex_ - 20 : 0;
    const std::size_t to = std::min(route_.size(), routeIndex_ + 40);
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = from; i < to; ++i) {
      const Vector3 d = route_[i] - me;
      const float d2 = d.x * d.x + d.z * d.z;
      if (d2 < best) best = d2, routeIndex_ = i;
    }
  }

  now_ += dt;
  WatchGates(now_);
  for (Obstacle& o : obstacles_) o.seen = false;
  for (engine::Collider* collider : world_.FindObjectsOfType<engine::Collider>()) {
    if (!collider->Enabled() || collider->isTrigger) continue;
    if (!collider->GetGameObject().CompareTag("Obstacle")) continue;
    if (IsGateDoor(*collider)) continue;
    const Vector3 d = collider->GetTransform().Position() - me;
    if (d.x * d.x + d.z * d.z > kNear * kNear) continue;
    Track(*collider, dt);
  }
  // An obstacle that left the range, was disabled or was destroyed loses its history, and starts
  // with no known motion if it returns.
  std::erase_if(obstacles_, [](const Obstacle& o) { return !o.seen || !engine::Object::Alive(o.handle); });
  return true;
}

float HazardView::HoldSpeed() const {
  float speed = player_->moveSpeed + (player_->_powerup ? player_->powerupSpeedAmount : 0.0f);
  return player_->_autoSpeed ? speed + player_->_autoSpeedAmount : speed;
}

float HazardView::WaitSpeed() const { return player_->_autoSpeed ? player_->_autoSpeedAmount : 0.0f; }

Vector3 HazardView::AlongRoute(float distance) const {
  Vector3 at = player_->GetTransform().Position();
  if (route_.size() < 2 || distance == 0.0f) return at;
  // Forward: towards the points ahead; backward: straight away from the point ahead, as the
  // follower moves with a negative speed.
  std::size_t next = std::min(routeIndex_ + 1, route_.size() - 1);
  if (distance < 0.0f) {
    // With distance -2 and the next point 4 ahead, the offset away from it is scaled by 2/4,
    // moving the commuter 2 back. Height is left unchanged.
    Vector3 away = at - route_[next];
    away.y = 0.0f;
    const float length = std::sqrt(away.x * away.x + away.z * away.z);
    return length > 1e-4f ? at + away * (-distance / length) : at;
  }
  float left = distance;
  // For a distance of 5 with the next point 3 away, 3 is used up reaching it and 2 goes into the
  // following segment. Past the last point the commuter stays there.
  while (left > 0.0f && next < route_.size()) {
    Vector3 step = route_[next] - at;
    const float length = std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z);
    if (length >= left) return at + step * (left / std::max(length, 1e-6f));
    left -= length;
    at = route_[next++];
  }
  return at;
}

// Gap on the floor between a point and the obstacle's predicted footprint after t seconds,
// ignoring height. It is zero inside a box but negative inside a round shape; the commuter's own
// radius is not subtracted here.
float HazardView::Clearance(const Obstacle& o, const Vector3& at, float t) const {
  // A walker that stopped is expected to walk on the way it went; a door turns no further than the
  // stops it has been seen at (a little past them, to be safe).
  const bool paused = o.velocity.x * o.velocity.x + o.velocity.z * o.velocity.z < 0.01f;
  const Vector3 pivot = o.position + (paused ? o.lastMotion : o.velocity) * t;
  constexpr float kSlack = 0.1f;
  // A door seen between 0 and 1.2 rad, now at 1.0 and turning 2 rad a second, would reach 3.0
  // after one second but is held at 1.3.
  const float yaw = std::clamp(o.yaw + o.yawRate * t, o.minYaw - kSlack, o.maxYaw + kSlack);
  const Vector3 scale = o.collider->GetTransform().LossyScale();
  // The collider's offset turns with the yaw about the pivot, which makes a hinged door sweep an
  // arc instead of spinning about its middle.
  const Vector3 center = pivot + Turn(o.collider->center * scale, yaw);
  Vector3 rel = at - center;
  rel.y = 0.0f;
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(o.collider.Get())) {
    // Undoing the yaw lines the point up with the box's sides. With half sizes 1 and 0.2, a local
    // point (1.3, 0.6) is 0.3 and 0.4 outside, so the gap is 0.5.
    const Vector3 local = Turn(rel, -yaw);
    const Vector3 half = box->size * scale * 0.5f;
    const float dx = std::max(std::fabs(local.x) - std::fabs(half.x), 0.0f);
    const float dz = std::max(std::fabs(local.z) - std::fabs(half.z), 0.0f);
    return std::sqrt(dx * dx + dz * dz);
  }
  // Other collider shapes are treated as a circle of this radius before scaling.
  float radius = 0.5f;
  if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(o.collider.Get()))
    radius = capsule->radius;
  if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(o.collider.Get()))
    radius = sphere->radius;
  radius *= std::max(std::fabs(scale.x), std::fabs(scale.z));
  return std::sqrt(rel.x * rel.x + rel.z * rel.z) - radius;
}

// Samples both motions at the same moment, from now up to the horizon, and returns the first time
// the gap is too small. Zero means the commuter is already too close; nothing means no contact was
// found, or there is no player.
std::optional<float> HazardView::FirstContact(bool hold, float horizon, float margin) const {
  if (!player_) return std::nullopt;
  const float speed = hold ? HoldSpeed() : WaitSpeed();
  for (float t = 0.0f; t <= horizon; t += kStep) {
    const Vector3 at = AlongRoute(speed * t);
    for (const Obstacle& o : obstacles_)
      if (o.threat && Clearance(o, at, t) < radius_ + margin) return t;
    for (const Obstacle& o : doors_)
      if (Clearance(o, at, t) < radius_ + margin) return t;
  }
  return std::nullopt;
}

std::string HazardView::Describe() const {
  std::string text;
  char line[256];
  const Vector3 me = player_ ? player_->GetTransform().Position() : Vector3{0.0f};
  std::snprintf(line, sizeof line, "  me (%.2f, %.2f) hold speed %.1f wait speed %.1f\n", me.x, me.z,
                player_ ? HoldSpeed() : 0.0f, player_ ? WaitSpeed() : 0.0f);
  text += line;
  for (const Obstacle& o : doors_) {
    std::snprintf(line, sizeof line, "  %-20s shut, clear %.2f\n", o.collider->GetGameObject().Name().c_str(),
                  Clearance(o, me, 0.0f));
    text += line;
  }
  for (const Obstacle& o : obstacles_) {
    std::snprintf(
        line, sizeof line, "  %-20s (%.2f, %.2f) yaw %.0f v (%.2f, %.2f) turn %.0f/s clear %.2f%s\n",
        o.collider->GetGameObject().Name().c_str(), o.position.x, o.position.z, o.yaw * 57.3f, o.velocity.x,
        o.velocity.z, o.yawRate * 57.3f, Clearance(o, me, 0.0f), o.threat ? "" : " (no threat)");
    text += line;
  }
  return text;
}

}  // namespace Farebolt::Tools

#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EffectRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSimulation.h"

namespace engine::render {
namespace {

// Float time adds up a little short or long over a cycle; this much is taken as "there".
constexpr double kTimeSlack = 1e-6;
// A frame longer than this many cycles only emits this many: a stall must not burst forever.
constexpr int kMaxCyclesPerStep = 64;

}  // namespace

void ParticleSystem::Awake() {
  random_ = GetWorld().Module<EffectRandom>().Stream();
  Allocate();
}

void ParticleSystem::OnEnable() {
  GetWorld().Module<ParticleSimulation>().Add(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { GetWorld().Module<ParticleSimulation>().Remove(*this); }

void ParticleSystem::Allocate() {
  const auto capacity = static_cast<std::size_t>(std::max(maxParticles, 0));
  if (vertices_.size() == capacity) return;
  vertices_.assign(capacity, {});
  states_.assign(capacity, {});
  count_ = 0;
}

double ParticleSystem::CycleDuration() const { return std::max(static_cast<double>(duration), 1e-3); }

void ParticleSystem::Play() {
  Allocate();
  playing_ = true;
  emitting_ = true;
  stopActionDue_ = false;
  cycleTime_ = 0.0;
  emittedInCycle_ = 0;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
  if (playing_) stopActionDue_ = true;
  playing_ = false;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { count_ = 0; }

void ParticleSystem::Emit(int count) {
  if (startLifetime <= 0.0f) return;  // they would die before anyone saw them
  if (vertices_.empty()) Allocate();
  const Transform& t = GetTransform();
  const Matrix4& localToWorld = t.LocalToWorld();
  const Quaternion rotation = t.Rotation();
  for (int i = 0; i < count && count_ < static_cast<int>(vertices_.size()); ++i)
    Spawn(localToWorld, rotation);
}

void ParticleSystem::Simulate(float dt) {
  AgeParticles(dt);
  if (IsEmitting()) EmitOver(dt);
  // A finished cycle of a non-looping system plays on until its particles are gone.
  if (playing_ && !emitting_ && count_ == 0) {
    playing_ = false;
    stopActionDue_ = true;
  }
}

void ParticleSystem::AgeParticles(float dt) {
  const Vector3 fall{0.0f, -kGravity * gravityModifier * dt, 0.0f};
  for (int i = 0; i < count_;) {
    ParticleState& s = states_[static_cast<std::size_t>(i)];
    s.age += dt;
    if (s.age + static_cast<float>(kTimeSlack) >= s.lifetime) {
      Remove(i);  // the last one moves here: look at index i again
      continue;
    }
    s.velocity += fall;
    vertices_[static_cast<std::size_t>(i)].position += s.velocity * dt;
    ++i;
  }
}

void ParticleSystem::Remove(int index) {
  const auto last = static_cast<std::size_t>(--count_);
  const auto at = static_cast<std::size_t>(index);
  vertices_[at] = vertices_[last];
  states_[at] = states_[last];
}

void ParticleSystem::EmitOver(double dt) {
  const double cycle = CycleDuration();
  double remaining = dt;
  for (int cycles = 0; remaining > 0.0 && emitting_ && cycles < kMaxCyclesPerStep;) {
    const double step = std::min(remaining, cycle - cycleTime_);
    EmitBetween(cycleTime_, cycleTime_ + step);
    cycleTime_ += step;
    remaining -= step;
    if (cycleTime_ + kTimeSlack < cycle) continue;
    ++cycles;
    if (looping) {
      cycleTime_ = 0.0;
      emittedInCycle_ = 0;
    } else {
      cycleTime_ = cycle;
      emitting_ = false;
    }
  }
}

void ParticleSystem::EmitBetween(double from, double to) {
  // Counting from the cycle's start keeps the total exact however the frames cut the cycle.
  const double cycle = CycleDuration();
  const double until = to + kTimeSlack >= cycle ? cycle : to;
  const auto due = static_cast<std::int64_t>(std::floor(std::max(rateOverTime, 0.0f) * until + 1e-4));
  int count = static_cast<int>(std::max<std::int64_t>(due - emittedInCycle_, 0));
  emittedInCycle_ = std::max(due, emittedInCycle_);
  for (const ParticleBurst& burst : bursts) {
    const bool first = from == 0.0 && burst.time <= 0.0f;
    if (first || (burst.time >= from && burst.time < until)) count += std::max(burst.count, 0);
  }
  Emit(count);
}

void ParticleSystem::Spawn(const Matrix4& localToWorld, const Quaternion& rotation) {
  Random& random = random_;
  Vector3 local{0.0f};
  Vector3 direction = axis::Forward;
  if (shape.shapeType == ParticleShapeType::Sphere) {
    local = random.InsideUnitSphere() * shape.radius;
    direction = random.OnUnitSphere();
    if (glm::dot(local, local) > 1e-12f) direction = glm::normalize(local);
  } else {
    // The further out on the disc, the more the particle leans out: the rim takes the full angle.
    const Vector2 disc = random.InsideUnitCircle();
    local = Vector3(disc * shape.radius, 0.0f);
    const float lean = std::sin(glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)));
    direction = glm::normalize(
        Vector3(disc * lean, std::sqrt(std::max(1.0f - lean * lean * glm::dot(disc, disc), 0.0f))));
  }
  const auto at = static_cast<std::size_t>(count_++);
  const Color color =
      startColors.empty()
          ? startColor
          : startColors[static_cast<std::size_t>(random.Range(0, static_cast<int>(startColors.size())))];
  vertices_[at] = {Vector3(localToWorld * Vector4(local, 1.0f)), startSize, color};
  states_[at] = {rotation * direction * startSpeed, 0.0f, startLifetime};
}

bool ParticleSystem::TakeStopAction() {
  if (!stopActionDue_ || playing_ || count_ > 0) return false;
  stopActionDue_ = false;
  return stopAction != ParticleStopAction::None;
}

}  // namespace engine::render

#pragma once
// engine::render::ParticleSystem: a CPU particle emitter on its object.
//
// What it promises:
// - Play() starts a cycle of `duration` seconds of game time: `rateOverTime` particles a second
//   (exactly floor(rate × duration) over a whole cycle) plus every burst whose time falls in the
//   cycle. A looping system starts the next cycle at once; a non-looping one stops emitting after
//   one cycle and stops playing when its last particle has died.
// - Particles start at the shape (ParticleShape.h) placed by the object's transform, with the
//   start values below, and then live in world space: moving the object later does not drag them.
//   They fall by gravityModifier × 9.81 units/s² and die after `startLifetime` seconds.
// - The particle buffer holds `maxParticles`, is allocated once (when the system wakes, or when
//   Play finds maxParticles changed) and never grows: what would pass the maximum is not emitted.
// - Randomness comes from a stream of the emitter's own (EffectRandom, taken when it wakes), never
//   from the world's Random: a replay draws the same particles, and how many an emitter spawns
//   (its budget, its bursts) changes nothing the game itself draws.
// - With `startColors` given, each particle takes one of them (picked from that stream) in place
//   of `startColor` (confetti in several colours from one emitter).
// - Simulation runs in the frame's PreRender phase (ParticleSimulation), while the component is
//   enabled and its object active, so the renderer draws this frame's particles.
// - Stop() ends emission; with StopEmittingAndClear the particles vanish too. Once stopped (or
//   finished) with no particle left, `stopAction` runs once on the object.
// Main thread only.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ParticleShape.h"
#include "engine/render/ParticleStopAction.h"
#include "engine/render/ParticleStopBehavior.h"
#include "engine/render/ParticleVertex.h"

namespace engine::render {

class ParticleSystem final : public Component {
 public:
  static constexpr float kGravity = 9.81f;

  float duration = 5.0f;  // seconds per cycle
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the component becomes enabled
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::White();
  std::vector<Color> startColors;  // when not empty, each particle picks one of these
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  float rateOverTime = 10.0f;  // particles a second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  ParticleStopAction stopAction = ParticleStopAction::None;
  bool additive = false;  // drawn added onto what is behind (sparks, glows) instead of blended

  // Starts a new cycle from its beginning (particles in flight stay).
  void Play();
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes every particle in flight; emission goes on if playing.
  void Clear();
  // Emits `count` particles now, playing or not (as many as fit).
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  // Playing, or particles left.
  bool IsAlive() const { return playing_ || count_ > 0; }
  int ParticleCount() const { return count_; }
  // Seconds into the current cycle.
  float Time() const { return static_cast<float>(cycleTime_); }

  // The live particles, for the renderer.
  std::span<const ParticleVertex> Vertices() const {
    return {vertices_.data(), static_cast<std::size_t>(count_)};
  }
  // Their velocities, in the same order (world units a second).
  Vector3 VelocityOf(int index) const { return states_.at(static_cast<std::size_t>(index)).velocity; }

  // One step of `dt` seconds: ages and moves the particles, then emits. ParticleSimulation calls
  // it once a frame; tools may call it directly.
  void Simulate(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleSimulation;

  struct ParticleState {
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  void Allocate();
  void AgeParticles(float dt);
  void EmitOver(double dt);
  void EmitBetween(double from, double to);
  void Spawn(const Matrix4& localToWorld, const Quaternion& rotation);
  void Remove(int index);
  double CycleDuration() const;
  // The stop action, once, after the system stopped and its last particle died.
  bool TakeStopAction();

  std::vector<ParticleVertex> vertices_;
  std::vector<ParticleState> states_;
  Random random_;  // this emitter's own stream, seeded in Awake
  int count_ = 0;
  double cycleTime_ = 0.0;
  std::int64_t emittedInCycle_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool stopActionDue_ = false;
};

}  // namespace engine::render

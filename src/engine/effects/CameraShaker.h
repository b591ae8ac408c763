#pragma once
// engine::effects::CameraShaker: the world module that shakes the main camera.
//
// What it promises:
// - The camera is offset only while the frame is drawn: the offset goes on in the PreRender phase
//   (after the camera brain and every LateUpdate have placed the camera) and comes off in the
//   EndOfFrame phase, where the camera's local position is put back exactly as it was. Game code,
//   the brain and world-to-screen projections never see a shaken camera; the renderer always does.
// - If something moves the camera during the draw itself, its move is kept (nothing is put back).
// - Shakes add up; each fades linearly to rest over its duration, in scaled game time. Its swing
//   phases come from the shaker's own stream (EffectRandom), never from the world's Random: a
//   replay shakes the same way, and a shake changes nothing the game draws.
// - Without a main camera (camera::Camera::Main) shakes still run their course, moving nothing.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/effects/CameraShakeEffect.h"
#include "engine/math/Types.h"

namespace engine {
class Transform;
}

namespace engine::effects {

class CameraShaker final : public WorldModule {
 public:
  using ShakeId = std::uint32_t;  // 0 is no shake

  explicit CameraShaker(World& world);
  ~CameraShaker() override;
  CameraShaker(const CameraShaker&) = delete;
  CameraShaker& operator=(const CameraShaker&) = delete;

  // A shake with no duration or no amplitude does nothing and returns 0.
  ShakeId Shake(const CameraShakeEffect& shake);
  void Stop(ShakeId id);
  void StopAll() { shakes_.clear(); }
  bool IsShaking(ShakeId id) const;
  bool IsShaking() const { return !shakes_.empty(); }
  // The world-space offset of this frame's draw (zero when nothing shakes).
  Vector3 CurrentOffset() const { return offset_; }

 private:
  struct Running {
    ShakeId id;
    CameraShakeEffect shake;
    float elapsed;
    float phaseRight;  // radians
    float phaseUp;
  };

  void Apply();
  void Restore();
  Vector3 OffsetOf(const Running& r, const Transform& camera) const;

  World& world_;
  Random random_;
  World::PhaseHookId applyHook_;
  World::PhaseHookId restoreHook_;
  std::vector<Running> shakes_;
  ShakeId nextId_ = 1;
  Vector3 offset_{0.0f};
  // What Apply did, so that Restore undoes exactly that.
  Ref<Transform> shaken_;
  Vector3 savedLocal_{0.0f};
  Vector3 shakenLocal_{0.0f};
};

}  // namespace engine::effects

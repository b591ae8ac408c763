/*
 * Keeps a list of running shakes and turns it into one camera offset per frame. Shake adds an
 * entry; the PreRender hook runs Apply, which ages the entries, drops finished ones and moves the
 * camera by the sum of the rest. The EndOfFrame hook runs Restore, which relies on the transform
 * and the two local positions Apply recorded.
 */
#include "engine/effects/CameraShaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/core/EffectRandom.h"
#include "engine/core/Transform.h"

namespace engine::effects {

CameraShaker::CameraShaker(World& world)
    : world_(world),
      random_(world.Module<EffectRandom>().Stream()),
      applyHook_(world.AddPhaseHook(FramePhase::PreRender, [this] { Apply(); })),
      restoreHook_(world.AddPhaseHook(FramePhase::EndOfFrame, [this] { Restore(); })) {}

CameraShaker::~CameraShaker() {
  // Both hooks capture this, so they must not outlive the object.
  world_.RemovePhaseHook(applyHook_);
  world_.RemovePhaseHook(restoreHook_);
}

CameraShaker::ShakeId CameraShaker::Shake(const CameraShakeEffect& shake) {
  // The negated test also rejects a NaN duration, and it keeps the division in OffsetOf away from
  // zero.
  if (!(shake.duration > 0.0f) || shake.amplitude == 0.0f) return 0;
  Random& random = random_;
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  const ShakeId id = nextId_++;
  shakes_.push_back({id, shake, 0.0f, random.Range(0.0f, kTurn), random.Range(0.0f, kTurn)});
  return id;
}

void CameraShaker::Stop(ShakeId id) {
  std::erase_if(shakes_, [id](const Running& r) { return r.id == id; });
}

bool CameraShaker::IsShaking(ShakeId id) const {
  return id != 0 &&
         std::any_of(shakes_.begin(), shakes_.end(), [id](const Running& r) { return r.id == id; });
}

Vector3 CameraShaker::OffsetOf(const Running& r, const Transform& camera) const {
  // With amplitude 0.2 and duration 0.3, elapsed 0.15 gives fade 0.5, so each axis swings by at
  // most 0.1.
  const float fade = 1.0f - std::clamp(r.elapsed / r.shake.duration, 0.0f, 1.0f);
  const float angle = 2.0f * std::numbers::pi_v<float> * r.shake.frequency * r.elapsed;
  const float right = std::sin(angle + r.phaseRight);
  const float up = std::sin(angle + r.phaseUp);
  return r.shake.amplitude * fade * (right * camera.Right() + up * camera.Up());
}

void CameraShaker::Apply() {
  offset_ = Vector3(0.0f);
  if (shakes_.empty()) return;
  const float dt = world_.GetTime().DeltaTime();
  for (Running& r : shakes_) r.elapsed += dt;
  // Ageing comes first, so a 0.3 s shake meeting a 0.5 s frame ends without being drawn.
  std::erase_if(shakes_, [](const Running& r) { return r.elapsed >= r.shake.duration; });

  camera::Camera* main = camera::Camera::Main(world_);
  if (shakes_.empty() || !main) return;
  Transform& t = main->GetTransform();
  for (const Running& r : shakes_) offset_ += OffsetOf(r, t);
  savedLocal_ = t.LocalPosition();
  t.SetPosition(t.Position() + offset_);
  // Read back rather than computed, because Restore compares it with exact equality.
  shakenLocal_ = t.LocalPosition();
  shaken_.Reset(&t);
}

void CameraShaker::Restore() {
  Transform* t = shaken_.Get();
  // Cleared every frame, since Apply may return early and would leave an old target behind.
  shaken_.Reset();
  offset_ = Vector3(0.0f);
  // Put back the very value we found, not "position minus offset", so no rounding is left behind.
  if (t && t->LocalPosition() == shakenLocal_) t->SetLocalPosition(savedLocal_);
}

}  // namespace engine::effects

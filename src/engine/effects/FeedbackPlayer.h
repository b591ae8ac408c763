#pragma once
// engine::effects::FeedbackPlayer: plays a FeedbackBundle with one call.
//
// Play(position) starts every effect of `bundle` at once:
//   camera shakes  on the main camera (CameraShaker)
//   flashes        on the screen (ScreenFlash)
//   particle bursts at `position`: a copy of the effect's template, or `particles` moved there
//   scale punches  on `punchTarget` (this object when empty)
// With `stopPreviousOnPlay` it first stops what its earlier plays started (Stop()). Either way a
// new punch replaces the one it has running on the target, which first snaps back to its start
// scale, so punches never leave the scale drifted. An empty bundle, and a burst with neither a
// template nor `particles`, do nothing.
//
// Stop() ends its shakes and flashes, completes its punches (scale back where it started), destroys
// the burst copies still alive and stops `particles` (emission only: what flies lives out its life).
// Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/effects/CameraShaker.h"
#include "engine/effects/FeedbackBundle.h"
#include "engine/effects/ScreenFlash.h"
#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}
namespace engine::render {
class ParticleSystem;
}

namespace engine::effects {

class FeedbackPlayer final : public Component {
 public:
  std::shared_ptr<const FeedbackBundle> bundle;
  Ref<GameObject> punchTarget;
  Ref<render::ParticleSystem> particles;
  bool stopPreviousOnPlay = false;

  // At this object's position.
  void Play();
  void Play(const Vector3& position);
  void Stop();
  // Something this player started is still running (a shake, a flash, a punch or a burst copy).
  bool IsPlaying() const;

 protected:
  void OnDestroy() override;

 private:
  void PlayBurst(const ParticleBurstEffect& burst, const Vector3& position);
  void PlayPunch(const ScalePunchEffect& punch);
  void Forget();  // drops the records of what has ended by itself

  std::vector<CameraShaker::ShakeId> shakes_;
  std::vector<ScreenFlash::FlashId> flashes_;
  std::vector<Ref<GameObject>> copies_;
  Tween punch_;
};

}  // namespace engine::effects

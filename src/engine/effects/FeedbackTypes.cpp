/*
 * Describes the effect structs, the bundle and the player component to the type registry, pairing
 * a string name with a member pointer for each field. The effect records come first, then the
 * bundle whose lists hold them, then the player that points to a bundle.
 */
#include "engine/effects/FeedbackTypes.h"

#include "engine/assets/Template.h"
#include "engine/effects/FeedbackBundle.h"
#include "engine/effects/FeedbackPlayer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace engine::effects {

// The strings are the keys that authored content uses, so changing one breaks existing assets,
// whereas a C++ member can be renamed as long as its string stays.
void RegisterFeedbackTypes(reflect::TypeRegistry& types) {
  types.Record<CameraShakeEffect>("CameraShakeEffect")
      .Field("amplitude", &CameraShakeEffect::amplitude)
      .Field("duration", &CameraShakeEffect::duration)
      .Field("frequency", &CameraShakeEffect::frequency);
  types.Record<ScreenFlashEffect>("ScreenFlashEffect")
      .Field("color", &ScreenFlashEffect::color)
      .Field("duration", &ScreenFlashEffect::duration);
  // The effect's own header only forward-declares Template; the include above supplies the full
  // type.
  types.Record<ParticleBurstEffect>("ParticleBurstEffect")
      .Field("particles", &ParticleBurstEffect::particles)
      .Field("count", &ParticleBurstEffect::count);
  types.Record<ScalePunchEffect>("ScalePunchEffect")
      .Field("amount", &ScalePunchEffect::amount)
      .Field("duration", &ScalePunchEffect::duration)
      .Field("vibrato", &ScalePunchEffect::vibrato)
      .Field("elasticity", &ScalePunchEffect::elasticity);
  types.Record<FeedbackBundle>("FeedbackBundle")
      .Field("cameraShakes", &FeedbackBundle::cameraShakes)
      .Field("flashes", &FeedbackBundle::flashes)
      .Field("particleBursts", &FeedbackBundle::particleBursts)
      .Field("scalePunches", &FeedbackBundle::scalePunches);
  types.Component<FeedbackPlayer>("FeedbackPlayer")
      .Base<Component>()
      .Field("bundle", &FeedbackPlayer::bundle)
      .Field("punchTarget", &FeedbackPlayer::punchTarget)
      .Field("particles", &FeedbackPlayer::particles)
      .Field("stopPreviousOnPlay", &FeedbackPlayer::stopPreviousOnPlay);
}

}  // namespace engine::effects

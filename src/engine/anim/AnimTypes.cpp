/*
 * Connects the animation code to the type registry and the asset library. One function registers
 * components and records together with the members that make up each record; the other installs a
 * callback that turns an asset request into a clip, first parsing the JSON and then building the
 * clip from it. Either stage can fail, and the callback then logs that stage's error and returns
 * null.
 */
#include "engine/anim/AnimTypes.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLoader.h"
#include "engine/anim/ClipTransition.h"
#include "engine/anim/MixerTransition2D.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes(reflect::TypeRegistry& types) {
  types.Component<anim::AnimationPlayer>("AnimationPlayer").Base<Component>();
  types.Component<anim::Animator>("Animator").Base<Behaviour>();
  types.Record<anim::ClipTransition>("ClipTransition")
      .Field("clip", &anim::ClipTransition::clip)
      .Field("fadeDuration", &anim::ClipTransition::fadeDuration)
      .Field("speed", &anim::ClipTransition::speed);
  // The element type of the children list in MixerTransition2D.
  types.Record<anim::MixerChild>("MixerChild")
      .Field("clip", &anim::MixerChild::clip)
      .Field("position", &anim::MixerChild::position);
  types.Record<anim::MixerTransition2D>("MixerTransition2D")
      .Field("children", &anim::MixerTransition2D::children)
      .Field("parameter", &anim::MixerTransition2D::parameter)
      .Field("fadeDuration", &anim::MixerTransition2D::fadeDuration)
      .Field("speed", &anim::MixerTransition2D::speed);
}

void RegisterAnimLoaders(Assets& assets) {
  assets.RegisterLoader<anim::AnimationClip>(
      [](const AssetRequest& request) -> std::shared_ptr<const anim::AnimationClip> {
        std::string error;
        const std::optional<nlohmann::json> document = ContentRoot::ParseJsonFile(request.path, error);
        if (!document) {
          Log::Error("{}", error);
          return nullptr;
        }
        anim::ClipLoadResult result = anim::ParseClip(*document, request.path.display);
        // ParseClip reports a rejected clip without logging it, so the error is logged here; the
        // clip returned is null then.
        if (!result) Log::Error("{}", result.error);
        return result.clip;
      });
}

}  // namespace engine

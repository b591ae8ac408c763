/*
 * Makes the two camera components known to the engine through two separate tables. The type
 * registry gets each component's name, its Behaviour base and its data fields as member pointers,
 * while the injector registry learns which member of CameraPass receives the signal bus.
 */
#include "gameplay/camera/CameraTypes.h"

#include <mutex>

#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "gameplay/camera/CameraFollowRig.h"
#include "gameplay/camera/CameraPass.h"

namespace Farebolt {

void RegisterCameraTypes(engine::reflect::TypeRegistry& types) {
  using Helper::CameraFollowRig;
  using Helper::CameraPass;
  static std::once_flag once;
  // The injector table is reached through static calls rather than through `types`, so a second
  // call with another type registry must not add the entry again. The component registrations
  // below run on every call.
  std::call_once(once, [] {
    engine::di::InjectorRegistry::Register<CameraPass>().Field("_signalBus", &CameraPass::_signalBus);
  });
  types.Component<CameraFollowRig>("CameraFollowRig")
      .Base<engine::Behaviour>()
      .Field("target", &CameraFollowRig::target)
      .Field("path", &CameraFollowRig::path)
      .Field("height", &CameraFollowRig::height)
      .Field("distance", &CameraFollowRig::distance)
      .Field("lookAhead", &CameraFollowRig::lookAhead)
      .Field("speedLookAhead", &CameraFollowRig::speedLookAhead)
      .Field("fullSpeed", &CameraFollowRig::fullSpeed)
      .Field("followSharpness", &CameraFollowRig::followSharpness)
      .Field("turnSharpness", &CameraFollowRig::turnSharpness)
      .Field("keepInView", &CameraFollowRig::keepInView);
  // _signalBus is left out of this list because the injector fills it, not content.
  types.Component<CameraPass>("CameraPass")
      .Base<engine::Behaviour>()
      .Field("passCam", &CameraPass::passCam)
      .Field("rig", &CameraPass::rig)
      .Field("hazardCount", &CameraPass::hazardCount)
      .Field("startDelay", &CameraPass::startDelay)
      .Field("passTime", &CameraPass::passTime);
}

}  // namespace Farebolt

/*
 * Describes the input components to two registries: the injector registry learns which members the
 * container fills, and the type registry learns which fields content may set. The first is filled
 * once for the process, the second on every call for the registry passed in. A member's name
 * string and its pointer are paired by hand, so both must change together when a field is renamed.
 */
#include "input/InputTypes.h"

#include <mutex>

#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "input/gestures/DraggableUI.h"
#include "input/gestures/PullReleaseInputInstaller.h"
#include "input/gestures/SwipeGestureView.h"
#include "input/gestures/SwipeInput.h"
#include "input/runner/SwerveInputMovement.h"
#include "input/swerve/SwerveInputInstaller.h"
#include "input/swerve/SwerveInputMovement.h"
#include "input/swerve/SwerveInputRotate.h"

namespace Qorvex {

void RegisterInputInjectors() {
  // The flag makes repeated and concurrent calls harmless: one caller runs the registrations and
  // the others wait until they are done.
  static std::once_flag once;
  std::call_once(once, [] {
    using engine::di::InjectorRegistry;
    InjectorRegistry::Register<SwerveSteering>()
        .Field("_swerveInput", &SwerveSteering::_swerveInput)
        .Field("_signalBus", &SwerveSteering::_signalBus);
    // Both steering schemes take their injected fields from the SwerveSteering entry, so a new
    // shared dependency is added there once.
    InjectorRegistry::Register<SwerveInputMovement>().Base<SwerveSteering>();
    InjectorRegistry::Register<SwerveInputRotate>().Base<SwerveSteering>();
    // Registered without a base, so this class lists its two injected fields itself; a change to
    // the SwerveSteering entry does not reach it.
    InjectorRegistry::Register<Runner::SwerveInputMovement>()
        .Field("_swerveInput", &Runner::SwerveInputMovement::_swerveInput)
        .Field("_signalBus", &Runner::SwerveInputMovement::_signalBus);
    InjectorRegistry::Register<SwipeInput>()
        .Field("_signalBus", &SwipeInput::_signalBus)
        .Field("_gameSettings", &SwipeInput::_gameSettings);
    InjectorRegistry::Register<SwipeGestureView>().Field("_signalBus", &SwipeGestureView::_signalBus);
  });
}

void RegisterInputTypes(engine::reflect::TypeRegistry& types) {
  // A second registry still gets its own types below, while this call then does nothing.
  RegisterInputInjectors();
  types.Record<SwerveInputInstaller>("SwerveInputInstaller");
  types.Record<PullReleaseInputInstaller>("PullReleaseInputInstaller")
      .Field("minDistance", &PullReleaseInputInstaller::minDistance);
  // Marked abstract because it exists to hold the fields shared by the two steering components
  // that name it as their base.
  types.Component<SwerveSteering>("SwerveSteering")
      .Base<engine::Behaviour>()
      .Abstract()
      .Field("target", &SwerveSteering::target)
      .Field("slideSensitivity", &SwerveSteering::slideSensitivity);
  types.Component<SwerveInputMovement>("SwerveInputMovement")
      .Base<SwerveSteering>()
      .Field("moveMax", &SwerveInputMovement::moveMax);
  types.Component<SwerveInputRotate>("SwerveInputRotate").Base<SwerveSteering>();
  types.Component<Runner::SwerveInputMovement>("Qorvex.Runner.SwerveInputMovement")
      .Base<engine::Behaviour>()
      .Field("target", &Runner::SwerveInputMovement::target)
      .Field("deltaMoveMax", &Runner::SwerveInputMovement::deltaMoveMax)
      .Field("moveMax", &Runner::SwerveInputMovement::moveMax);
  types.Component<SwipeInput>("SwipeInput").Base<engine::Behaviour>();
  types.Component<SwipeGestureView>("SwipeGestureView")
      .Base<engine::Behaviour>()
      .Field("gestureView", &SwipeGestureView::gestureView);
  // Has no injector entry above, as nothing in it is filled by the container.
  types.Component<DraggableUI>("DraggableUI")
      .Base<engine::Behaviour>()
      .Field("mainCanvas", &DraggableUI::mainCanvas);
}

}  // namespace Qorvex

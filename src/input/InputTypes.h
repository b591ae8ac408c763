#pragma once
// Registration of the input schemes' types.
//   RegisterInputTypes(types)  the components and installer assets, by the names content files use:
//                              SwerveInputMovement, SwerveInputRotate, Qorvex.Runner.SwerveInputMovement
//                              (the runner's, named in full: both are "SwerveInputMovement"),
//                              SwipeInput, SwipeGestureView, DraggableUI; SwerveInputInstaller,
//                              PullReleaseInputInstaller. Call it once per registry, after
//                              Qorvex::RegisterFrameworkTypes.
//   RegisterInputInjectors()   the injected fields of those components (process-wide;
//                              RegisterInputTypes calls it, and further calls do nothing)
// The plain services (both SwerveInputs, PullReleaseInput, DragSwipeInput) are injected through
// their Construct by their static type and need no registration.
namespace engine::reflect {
class TypeRegistry;
}

namespace Qorvex {

void RegisterInputTypes(engine::reflect::TypeRegistry& types);
void RegisterInputInjectors();

}  // namespace Qorvex

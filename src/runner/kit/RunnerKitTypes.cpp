/*
 * Describes the kit's types to two separate places: the given TypeRegistry, which learns content
 * names and designer-set fields, and the process-wide InjectorRegistry, which learns the members a
 * container fills. RegisterRunnerKitTypes() runs the steps in order, with the path types ahead of
 * the components derived from them. A member is listed on the content side or the injection side
 * according to who supplies it, and pure runtime state is on neither. The strings are the names
 * content uses, so renaming a C++ member need not change its string, while changing the string
 * breaks existing content.
 */
#include "runner/kit/RunnerKitTypes.h"

#include <mutex>

#include "engine/assets/Template.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "feedback/haptics/HapticsManager.h"
#include "feedback/sounds/SoundManager.h"
#include "framework/storage/StorageManager.h"
#include "runner/kit/BlockSection.h"
#include "runner/kit/BonusReachedConfetti.h"
#include "runner/kit/Debug_StartRun.h"
#include "runner/kit/FollowUI.h"
#include "runner/kit/GateDataLoader.h"
#include "runner/kit/HammerDrop.h"
#include "runner/kit/LinearPathCreator.h"
#include "runner/kit/MoveLocalLoop.h"
#include "runner/kit/PathRunner.h"
#include "runner/kit/PendulumMotion.h"
#include "runner/kit/PlayerRunAnimationBase.h"
#include "runner/kit/RunnerCurvedPathCreator.h"
#include "runner/kit/RunnerInstaller.h"
#include "runner/kit/RunnerTurnedPathCreator.h"
#include "runner/kit/StepGate.h"
#include "runner/kit/StepsManager.h"
#include "runner/path/Block.h"
#include "runner/path/RunnerPathTypes.h"
#include "runner/resources/PlayerResourceBase.h"

namespace Qorvex::Runner {
namespace {

using engine::reflect::TypeRegistry;

// The path types the kit derives from, added where the registry lacks them (the runtime's own
// types, eases and render components among them, come with every registry).
void RegisterDependencies(TypeRegistry& types) {
  // Block stands for the whole group of path types: if it is found, the group is taken as present
  // and not registered a second time.
  if (!types.Find<PathCreator::Block>()) RegisterRunnerPathTypes(types);
}

// Needs Block in the registry already, since BlockSection names it as its base.
void RegisterTrackBuilders(TypeRegistry& types) {
  types.Component<BlockSection>("BlockSection")
      .Base<PathCreator::Block>()
      .Field("lengthX", &BlockSection::lengthX)
      .Field("lengthZ", &BlockSection::lengthZ);
  // The composed _pathBlocks is a field alongside the inputs, so the generated track is visible to
  // whatever works through the registry.
  types.Component<LinearPathCreator>("LinearPathCreator")
      .Base<engine::Behaviour>()
      .Field("start", &LinearPathCreator::start)
      .Field("end", &LinearPathCreator::end)
      .Field("middleBlocks", &LinearPathCreator::middleBlocks)
      .Field("_pathBlocks", &LinearPathCreator::_pathBlocks);
  // `middleBlocks` is a count here but a list of templates in LinearPathCreator; the shared name
  // does not make their content interchangeable.
  types.Component<RunnerCurvedPathCreator>("RunnerCurvedPathCreator")
      .Base<engine::Behaviour>()
      .Field("middleBlocks", &RunnerCurvedPathCreator::middleBlocks)
      .Field("start", &RunnerCurvedPathCreator::start)
      .Field("blocks", &RunnerCurvedPathCreator::blocks)
      .Field("end", &RunnerCurvedPathCreator::end)
      .Field("_list", &RunnerCurvedPathCreator::_list);
  // PopulateList() reads neither unitLength nor cornerOffset; they are listed so that content can
  // still carry them.
  types.Component<RunnerTurnedPathCreator>("RunnerTurnedPathCreator")
      .Base<engine::Behaviour>()
      .Field("start", &RunnerTurnedPathCreator::start)
      .Field("end", &RunnerTurnedPathCreator::end)
      .Field("turnRight", &RunnerTurnedPathCreator::turnRight)
      .Field("turnLeft", &RunnerTurnedPathCreator::turnLeft)
      .Field("unitBlock", &RunnerTurnedPathCreator::unitBlock)
      .Field("unitLength", &RunnerTurnedPathCreator::unitLength)
      .Field("cornerOffset", &RunnerTurnedPathCreator::cornerOffset)
      .Field("turns", &RunnerTurnedPathCreator::turns)
      .Field("preTurnUnitsMin", &RunnerTurnedPathCreator::preTurnUnitsMin)
      .Field("preTurnUnitsMax", &RunnerTurnedPathCreator::preTurnUnitsMax)
      .Field("_list", &RunnerTurnedPathCreator::_list);
}

// The leading :: in the using line matters: inside Qorvex, a plain Runner would resolve to
// Qorvex::Runner, not to the separate top-level namespace that holds these props.
void RegisterProps(TypeRegistry& types) {
  using namespace ::Runner::Core;
  types.Component<HammerDrop>("HammerDrop")
      .Base<engine::Behaviour>()
      .Field("hammer", &HammerDrop::hammer)
      .Field("dropHeightFromNormal", &HammerDrop::dropHeightFromNormal)
      .Field("dropTime", &HammerDrop::dropTime)
      .Field("dropEase", &HammerDrop::dropEase)
      .Field("autoStart", &HammerDrop::autoStart);
  types.Component<MoveLocalLoop>("MoveLocalLoop")
      .Base<engine::Behaviour>()
      .Field("target", &MoveLocalLoop::target)
      .Field("xDistanceFromCenter", &MoveLocalLoop::xDistanceFromCenter)
      .Field("moveDuration", &MoveLocalLoop::moveDuration)
      .Field("moveEase", &MoveLocalLoop::moveEase)
      .Field("autoMove", &MoveLocalLoop::autoMove);
  // The ease, rotation mode and loop type are enum fields, so the registry has to know those enums
  // as well as the component.
  types.Component<PendulumMotion>("PendulumMotion")
      .Base<engine::Behaviour>()
      .Field("target", &PendulumMotion::target)
      .Field("oscillateBy", &PendulumMotion::oscillateBy)
      .Field("duration", &PendulumMotion::duration)
      .Field("ease", &PendulumMotion::ease)
      .Field("autoStart", &PendulumMotion::autoStart)
      .Field("rotateMode", &PendulumMotion::rotateMode)
      .Field("loopType", &PendulumMotion::loopType);
  // Record is used for the kit's two assets, this one and RunnerInstaller; the other types go
  // through Component and name a base.
  types.Record<GateData>("GateData").Field("text", &GateData::text).Field("sprite", &GateData::sprite);
  types.Component<GateDataLoader>("GateDataLoader")
      .Base<engine::Behaviour>()
      .Field("gateData", &GateDataLoader::gateData)
      .Field("titleText", &GateDataLoader::titleText)
      .Field("gateImg", &GateDataLoader::gateImg);
}

void RegisterRunControl(TypeRegistry& types) {
  // No fields: the bindings are fixed in code, so content needs just the name.
  types.Record<RunnerInstaller>("RunnerInstaller");
  // Only the designer's switch is listed. The follower is looked up in Awake(), and the bus and
  // storage manager are injected, so content has no say in them.
  types.Component<Common::PathRunner>("PathRunner")
      .Base<engine::Behaviour>()
      .Field("fireCompleteOnEnd", &Common::PathRunner::fireCompleteOnEnd);
  types.Component<Debug_StartRun>("Debug_StartRun").Base<engine::Behaviour>();
  // _running and _lastMove are left out as state of the current run; _signalBus and
  // _swerveMovement are left to the injector below.
  types.Component<PlayerRunAnimationBase>("PlayerRunAnimationBase")
      .Base<engine::Behaviour>()
      .Field("animationPlayer", &PlayerRunAnimationBase::animationPlayer)
      .Field("idleAnimations", &PlayerRunAnimationBase::idleAnimations)
      .Field("winAnimation", &PlayerRunAnimationBase::winAnimation)
      .Field("mixerTransition", &PlayerRunAnimationBase::mixerTransition)
      .Field("mixerSmoothingSpeed", &PlayerRunAnimationBase::mixerSmoothingSpeed);
  // Has pure virtual methods and so cannot be created itself; it is registered ahead of StepGate,
  // which names it as its base.
  types.Component<StepBase>("StepBase").Base<engine::Behaviour>();
  types.Component<StepGate>("StepGate")
      .Base<StepBase>()
      .Field("_playerResource", &StepGate::_playerResource)
      .Field("leftGate", &StepGate::leftGate)
      .Field("rightGate", &StepGate::rightGate)
      .Field("multiplierText", &StepGate::multiplierText)
      .Field("scoreToCross", &StepGate::scoreToCross)
      .Field("multiplier", &StepGate::multiplier);
  types.Component<StepsManager>("StepsManager")
      .Base<engine::Behaviour>()
      .Field("steps", &StepsManager::steps);
  types.Component<BonusReachedConfetti>("BonusReachedConfetti")
      .Base<engine::Behaviour>()
      .Field("particle", &BonusReachedConfetti::particle)
      .Field("clip", &BonusReachedConfetti::clip);
  types.Component<Common::FollowUI>("FollowUI")
      .Base<engine::Behaviour>()
      .Field("target", &Common::FollowUI::target)
      .Field("offset", &Common::FollowUI::offset);
}

}  // namespace

// Injectors belong to the process, not to a registry, hence the once_flag: filling a second
// TypeRegistry comes through here again and must not repeat the registrations. Concurrent callers
// wait until the first one finishes, and if it throws, the next call tries again.
void RegisterRunnerKitInjectors() {
  static std::once_flag once;
  std::call_once(once, [] {
    using engine::di::InjectorRegistry;
    // Both members are plain pointers that stay null until a container injects them, which is why
    // PathRunner tests its bus before firing.
    InjectorRegistry::Register<Common::PathRunner>()
        .Field("_signalBus", &Common::PathRunner::_signalBus)
        .Field("_storageManager", &Common::PathRunner::_storageManager);
    InjectorRegistry::Register<Debug_StartRun>().Field("_signalBus", &Debug_StartRun::_signalBus);
    // _swerveMovement is requested as ISwerveSideMove, which RunnerInstaller binds to a component
    // on the character or its parents.
    InjectorRegistry::Register<PlayerRunAnimationBase>()
        .Field("_signalBus", &PlayerRunAnimationBase::_signalBus)
        .Field("_swerveMovement", &PlayerRunAnimationBase::_swerveMovement);
    // Registered without any injected field, unlike the entries above.
    InjectorRegistry::Register<BonusReachedConfetti>();
  });
}

void RegisterRunnerKitTypes(TypeRegistry& types) {
  RegisterRunnerKitInjectors();
  // Has to come before RegisterTrackBuilders(), which derives BlockSection from a path type.
  RegisterDependencies(types);
  RegisterTrackBuilders(types);
  RegisterProps(types);
  RegisterRunControl(types);
}

}  // namespace Qorvex::Runner

/*
 * Connects the train finale's classes to the injector registry, which fills service pointers, to
 * the level's binding steps, which let the spawner be resolved, and to the type registry, through
 * which content files set fields. The first two are process-wide and filled once, while the
 * component and enum registrations run on each call, against the registry passed in. A member
 * belongs to one side or the other: an injected pointer such as _signalBus is not listed as a
 * content field, and the content fields have no injector entry.
 */
#include "gameplay/end/EndTypes.h"

#include <mutex>

#include "engine/di/Container.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "feedback/sounds/SoundManager.h"
#include "framework/installers/LevelBindings.h"
#include "gameplay/alerts/AlertIndicator.h"
#include "gameplay/end/CameraControllerBase.h"
#include "gameplay/end/CommuterCamera.h"
#include "gameplay/end/Compartment.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/end/ConfettiManager.h"
#include "gameplay/end/MultiplierView.h"

namespace Farebolt {
namespace {

void RegisterInjectors() {
  using engine::di::InjectorRegistry;
  InjectorRegistry::Register<End::Compartment>().Field("_soundManager", &End::Compartment::_soundManager);
  // _signalBus is the spawner's one injected field; its container has no entry here because it
  // comes in through Construct(Container&).
  InjectorRegistry::Register<End::CompartmentSpawner>().Field("_signalBus",
                                                              &End::CompartmentSpawner::_signalBus);
  InjectorRegistry::Register<Helper::MultiplierView>().Field("_signalBus",
                                                             &Helper::MultiplierView::_signalBus);
  InjectorRegistry::Register<Helper::CommuterCamera>()
      .Field("_compartment", &Helper::CommuterCamera::_compartment)
      .Field("_signalBus", &Helper::CommuterCamera::_signalBus);
  InjectorRegistry::Register<Managers::ConfettiManager>().Field("_signalBus",
                                                                &Managers::ConfettiManager::_signalBus);
}

void SetLevelBindings() {
  // The lambda captures nothing and works on the container it is handed, so one process-wide
  // registration can serve the container of each level.
  Qorvex::LevelBindings::Set(Qorvex::LevelBindingStep::CompartmentSpawner, [](engine::di::Container& c) {
    c.Bind<End::CompartmentSpawner>().FromComponentInHierarchy(true).AsSingle();
  });
}

}  // namespace

void RegisterEndTypes(engine::reflect::TypeRegistry& types) {
  static std::once_flag once;
  // A caller arriving while another thread is inside waits until both steps are done. If a step
  // throws, the flag stays unset and the next call runs both again.
  std::call_once(once, [] {
    RegisterInjectors();
    SetLevelBindings();
  });
  using namespace End;
  // The strings are the names used in content, tied to members by pointer: a member can be renamed
  // freely, but changing its string breaks the files that use it.
  types.Component<Compartment>("Compartment")
      .Base<engine::Behaviour>()
      .Field("doorOpen", &Compartment::doorOpen)
      .Field("doorClose", &Compartment::doorClose)
      .Field("multiplierText", &Compartment::multiplierText)
      .Field("multiplierSign", &Compartment::multiplierSign)
      .Field("signFolder", &Compartment::signFolder)
      .Field("leftDoor", &Compartment::leftDoor)
      .Field("rightDoor", &Compartment::rightDoor)
      .Field("xMoveBy", &Compartment::xMoveBy)
      .Field("doorOpenTime", &Compartment::doorOpenTime)
      .Field("alertIndicator", &Compartment::alertIndicator)
      .Field("alertStartAt", &Compartment::alertStartAt);
  // Only the settings are listed. Run state such as _currentMultiplier, _activeCompartment,
  // _waitObservable and _canGoNext is left out, so content cannot start a spawner halfway through
  // its cycle.
  types.Component<CompartmentSpawner>("CompartmentSpawner")
      .Base<engine::Behaviour>()
      .Field("compartmentTemplate", &CompartmentSpawner::compartmentTemplate)
      .Field("spawnPoint", &CompartmentSpawner::spawnPoint)
      .Field("unspawnPoint", &CompartmentSpawner::unspawnPoint)
      .Field("stopPoint", &CompartmentSpawner::stopPoint)
      .Field("waitTime", &CompartmentSpawner::waitTime)
      .Field("moveTime", &CompartmentSpawner::moveTime)
      .Field("startMultiplier", &CompartmentSpawner::startMultiplier)
      .Field("decreaseBy", &CompartmentSpawner::decreaseBy);
  // The shrink time is not tunable from content: it is the compile-time constant kHideTime.
  types.Component<Helper::MultiplierView>("MultiplierView")
      .Base<engine::Behaviour>()
      .Field("parent", &Helper::MultiplierView::parent)
      .Field("multiplierText", &Helper::MultiplierView::multiplierText)
      .Field("filler", &Helper::MultiplierView::filler)
      .Field("bestColor", &Helper::MultiplierView::bestColor)
      .Field("worstColor", &Helper::MultiplierView::worstColor);
  types.Component<Helper::CommuterCamera>("CommuterCamera")
      .Base<engine::Behaviour>()
      .Field("brain", &Helper::CommuterCamera::brain)
      .Field("showTrainTime", &Helper::CommuterCamera::showTrainTime)
      .Field("trainCam", &Helper::CommuterCamera::trainCam);
  // This type has no entry in RegisterInjectors; its one listed field is set by content.
  types.Component<Managers::CameraControllerBase>("CameraControllerBase")
      .Base<engine::Behaviour>()
      .Field("playerCam", &Managers::CameraControllerBase::playerCam);
  using Confetti = Managers::ConfettiManager;
  // Type of the playConfettiEvent field registered below. A new enumerator needs its own row here
  // before content can name it.
  types.Enum<Confetti::PlayConfettiEvent>("ConfettiManager.PlayConfettiEvent",
                                          {{"CrossedWin", Confetti::PlayConfettiEvent::CrossedWin},
                                           {"LevelWin", Confetti::PlayConfettiEvent::LevelWin},
                                           {"Both", Confetti::PlayConfettiEvent::Both}});
  types.Component<Confetti>("ConfettiManager")
      .Base<engine::Behaviour>()
      .Field("confetti", &Confetti::confetti)
      .Field("playConfettiEvent", &Confetti::playConfettiEvent);
}

}  // namespace Farebolt

/*
 * Describes the resource types to a type registry by name, base and fields.
 * RegisterRunnerResourceTypes enters the data records first and the components second, and keeps
 * no state of its own: everything goes into the registry passed in. Each field pairs a string with
 * a member pointer, so renaming a member breaks the build here, while changing a string changes
 * the name content files have to use.
 */
#include "runner/resources/RunnerResourceTypes.h"

#include "engine/assets/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "runner/resources/Demo_ResourceVisualizer.h"
#include "runner/resources/PlayerResourceBase.h"
#include "runner/resources/ResourceDrop.h"
#include "runner/resources/ResourceGainCollectible.h"
#include "runner/resources/ResourceProcessor_Max.h"
#include "runner/resources/ResourceTriggerGain.h"
#include "runner/resources/ResourceUI.h"

namespace Qorvex::Runner {

namespace {

void RegisterAssets(engine::reflect::TypeRegistry& types) {
  types.Record<ResourceData>("ResourceData")
      .Field("id", &ResourceData::id)
      .Field("preview", &ResourceData::preview)
      .Field("preview3d", &ResourceData::preview3d)
      .Field("collectible", &ResourceData::collectible);
  // Has no fields of its own; it is entered so that ResourceProcessor_Max can name it as its base.
  types.Record<ResourceProcessorBase>("ResourceProcessorBase");
  types.Record<ResourceProcessor_Max>("ResourceProcessor_Max").Base<ResourceProcessorBase>();
}

void RegisterComponents(engine::reflect::TypeRegistry& types) {
  types.Component<PlayerResourceBase>("PlayerResourceBase").Base<engine::Behaviour>();
  // Entered ahead of ResourceTriggerGain, which names it as its base; neither exposes a field.
  types.Component<ResourceSensorBase>("ResourceSensorBase").Base<engine::Behaviour>();
  types.Component<ResourceTriggerGain>("ResourceTriggerGain").Base<ResourceSensorBase>();
  types.Component<ResourceGain>("ResourceGain")
      .Base<engine::Behaviour>()
      .Field("resourceData", &ResourceGain::resourceData)
      .Field("gain", &ResourceGain::gain);
  // Lists just the fields this type adds; resourceData and gain are registered on ResourceGain,
  // its base.
  types.Component<ResourceGainCollectible>("ResourceGainCollectible")
      .Base<ResourceGain>()
      .Field("effectSpawn", &ResourceGainCollectible::effectSpawn)
      .Field("destroyOnCollect", &ResourceGainCollectible::destroyOnCollect)
      .Field("collectEffect", &ResourceGainCollectible::collectEffect);
  types.Component<ResourceDrop>("ResourceDrop")
      .Base<engine::Behaviour>()
      .Field("resourceData", &ResourceDrop::resourceData)
      .Field("drop", &ResourceDrop::drop)
      .Field("maxDrop", &ResourceDrop::maxDrop);
  types.Component<ResourceUI>("ResourceUI")
      .Base<engine::Behaviour>()
      .Field("image", &ResourceUI::image)
      .Field("value", &ResourceUI::value);
  types.Component<Demo_ResourceVisualizer>("Demo_ResourceVisualizer")
      .Base<engine::Behaviour>()
      .Field("resourceUITemplate", &Demo_ResourceVisualizer::resourceUITemplate)
      .Field("playerResource", &Demo_ResourceVisualizer::playerResource);
}

}  // namespace

void RegisterRunnerResourceTypes(engine::reflect::TypeRegistry& types) {
  RegisterAssets(types);
  RegisterComponents(types);
}

}  // namespace Qorvex::Runner

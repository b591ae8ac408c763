#pragma once
// Registers the runner kit's resource components and data assets for content files:
// components PlayerResourceBase, ResourceSensorBase, ResourceTriggerGain, ResourceGain,
// ResourceGainCollectible, ResourceDrop, ResourceUI, Demo_ResourceVisualizer; records ResourceData,
// ResourceProcessorBase (a base only) and ResourceProcessor_Max. Runtime state (amounts, sensor
// lists, callback lists) is not authored and not registered.
namespace engine::reflect {
class TypeRegistry;
}

namespace Qorvex::Runner {

void RegisterRunnerResourceTypes(engine::reflect::TypeRegistry& types);

}  // namespace Qorvex::Runner

#pragma once
// Registration of the runner kit's types (track builders, props, gate data and run control).
//   RegisterRunnerKitTypes(types)  the components, the GateData asset and the RunnerInstaller asset,
//                                  by the names content files use. It registers what they build on
//                                  when the registry lacks it (the path room's types, the render
//                                  room's, the tween eases, rotation modes and loop types); call it
//                                  after engine::RegisterEngineTypes. Calls RegisterRunnerKitInjectors.
//   RegisterRunnerKitInjectors()   the injected fields and Construct methods of the kit's components
//                                  (process-wide; further calls do nothing)
namespace engine::reflect {
class TypeRegistry;
}

namespace Qorvex::Runner {

void RegisterRunnerKitTypes(engine::reflect::TypeRegistry& types);
void RegisterRunnerKitInjectors();

}  // namespace Qorvex::Runner

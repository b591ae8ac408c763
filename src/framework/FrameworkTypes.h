#pragma once
// Registration of the level framework's types.
//   RegisterFrameworkTypes(types)  the settings records and assets, the installers and the
//                                  framework's components, by the names content files use; call it
//                                  once per registry, after engine::RegisterEngineTypes
//   RegisterFrameworkInjectors()   the injected fields and Construct methods of the framework's
//                                  components (process-wide; RegisterFrameworkTypes calls it, and
//                                  further calls do nothing)
namespace engine::reflect {
class TypeRegistry;
}

namespace Qorvex {

void RegisterFrameworkTypes(engine::reflect::TypeRegistry& types);
void RegisterFrameworkInjectors();

}  // namespace Qorvex

#pragma once
// Registration of the boot scene's types (called by Qorvex::RegisterFrameworkTypes):
//   RegisterBootTypes(types)  the loaders, GameInitializer, AutoLoader, the boot
//                             installer assets and the authoring configuration, by the names content
//                             files use ("SceneLoader", "CustomSceneLoader", "TervaloMainScene", ...,
//                             "MainSceneInstaller", "Tervalo.Lite.Bootstrap.GameInstaller")
//   RegisterBootInjectors()   what the containers inject into them; once per process
namespace engine::reflect {
class TypeRegistry;
}

namespace Tervalo::Lite::Bootstrap {

void RegisterBootTypes(engine::reflect::TypeRegistry& types);
void RegisterBootInjectors();

}  // namespace Tervalo::Lite::Bootstrap

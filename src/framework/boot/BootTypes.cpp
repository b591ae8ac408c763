/*
 * Registers the boot code twice over: with the type registry, so content files can name its types
 * and fields, and with the injector registry, so containers can fill in services.
 * RegisterBootTypes does the first in three steps, enums, then assets, then components;
 * RegisterBootInjectors is a separate call that it does not make. Authored values and injected
 * services stay apart: a service pointer appears only in the injector half.
 */
#include "framework/boot/BootTypes.h"

#include <typeindex>

#include "engine/core/Behaviour.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/boot/AutoLoader.h"
#include "framework/boot/BootGameInstaller.h"
#include "framework/boot/CustomSceneLoader.h"
#include "framework/boot/GameInitializer.h"
#include "framework/boot/LoaderConfig.h"
#include "framework/boot/MainSceneInstaller.h"
#include "framework/boot/SceneLoader.h"
#include "framework/boot/TervaloMainScene.h"

namespace Tervalo::Lite::Bootstrap {
namespace {

using engine::reflect::TypeRegistry;

void RegisterEnums(TypeRegistry& types) {
  // The runtime does not name its load modes for content; another area may have done it already.
  if (!types.FindEnum(std::type_index(typeid(engine::LoadSceneMode))))
    types.Enum<engine::LoadSceneMode>("LoadSceneMode", {{"Single", engine::LoadSceneMode::Single},
                                                        {"Additive", engine::LoadSceneMode::Additive}});
  // Unlike LoadSceneMode above, this enum is added without a lookup, so it counts on one call per
  // registry.
  types.Enum<EditorSceneLoadMode>(
      "EditorSceneLoadMode", {{"GameBuildLogic", EditorSceneLoadMode::GameBuildLogic},
                              {"CurrentSceneWithMainScene", EditorSceneLoadMode::CurrentSceneWithMainScene},
                              {"CurrentScene", EditorSceneLoadMode::CurrentScene}});
}

void RegisterAssets(TypeRegistry& types) {
  // The strings are keys in content files: a C++ member can be renamed freely, while a changed
  // string no longer matches existing assets.
  types.Record<LoaderConfig>("LoaderConfig")
      .Field("mainScene", &LoaderConfig::mainScene)
      .Field("editorSceneLoadMode", &LoaderConfig::editorSceneLoadMode)
      .Field("currentScenePath", &LoaderConfig::currentScenePath)
      .Field("showSplashScreenOnPlay", &LoaderConfig::showSplashScreenOnPlay);
  types.Record<MainSceneInstaller>("MainSceneInstaller");
  // The qualified name tells this installer apart from Qorvex::GameInstaller, which has the same
  // short name.
  types.Record<GameInstaller>("Tervalo.Lite.Bootstrap.GameInstaller");
}

void RegisterComponents(TypeRegistry& types) {
  types.Component<SceneLoader>("SceneLoader")
      .Base<engine::Behaviour>()
      .Field("_loaderConfigContainer", &SceneLoader::_loaderConfigContainer)
      .Field("_splashScreenPlayer", &SceneLoader::_splashScreenPlayer)
      .Field("_loadSceneMode", &SceneLoader::_loadSceneMode)
      .Field("_sceneToLoad", &SceneLoader::_sceneToLoad)
      .Field("_forceStartLoadingTime", &SceneLoader::_forceStartLoadingTime)
      .Field("_sceneActivationWaitTimeAfterVideo", &SceneLoader::_sceneActivationWaitTimeAfterVideo);
  // Adds no fields: the authored ones come through the SceneLoader base, where _sceneToLoad serves
  // this loader as the fallback index.
  types.Component<Qorvex::CustomSceneLoader>("CustomSceneLoader").Base<SceneLoader>();
  types.Component<Qorvex::TervaloMainScene>("TervaloMainScene")
      .Base<engine::Behaviour>()
      .Field("_videoPlayer", &Qorvex::TervaloMainScene::_videoPlayer)
      .Field("_loadSceneMode", &Qorvex::TervaloMainScene::_loadSceneMode)
      .Field("_waitTimeAfterVideoHasEnded", &Qorvex::TervaloMainScene::_waitTimeAfterVideoHasEnded)
      .Field("_forceLoadTime", &Qorvex::TervaloMainScene::_forceLoadTime)
      .Field("showSplash", &Qorvex::TervaloMainScene::showSplash)
      .Field("_sceneToLoad", &Qorvex::TervaloMainScene::_sceneToLoad);
  // Nothing is authored here: both public pointers are filled by injection.
  types.Component<GameInitializer>("GameInitializer").Base<engine::Behaviour>();
  types.Component<_Project::AutoLoader>("AutoLoader").Base<engine::Behaviour>();
}

}  // namespace

void RegisterBootInjectors() {
  using engine::di::InjectorRegistry;
  // These two list no fields because they receive their services through Construct.
  InjectorRegistry::Register<Qorvex::CustomSceneLoader>();
  InjectorRegistry::Register<Qorvex::TervaloMainScene>();
  InjectorRegistry::Register<GameInitializer>()
      .Field("_saveSystem", &GameInitializer::_saveSystem)
      .Field("_sceneLoader", &GameInitializer::_sceneLoader);
}

void RegisterBootTypes(TypeRegistry& types) {
  // Enums go first because the records and components that follow have fields of those types.
  RegisterEnums(types);
  RegisterAssets(types);
  RegisterComponents(types);
}

}  // namespace Tervalo::Lite::Bootstrap

#pragma once
// Tervalo::Lite::Bootstrap::LoaderConfig: the settings asset behind ILoaderConfig
// ("settings/LoaderConfig"), referred to by the boot loaders' `_loaderConfigContainer`:
//   {"type": "LoaderConfig", "mainScene": "scenes/Boot.json", "editorSceneLoadMode": "GameBuildLogic",
//    "currentScenePath": "", "showSplashScreenOnPlay": true}
// Authoring only: nothing in the running game reads it.
#include <string>
#include <utility>

#include "framework/boot/ILoaderConfig.h"

namespace Tervalo::Lite::Bootstrap {

class LoaderConfig final : public ILoaderConfig {
 public:
  std::string mainScene;
  Bootstrap::EditorSceneLoadMode editorSceneLoadMode = Bootstrap::EditorSceneLoadMode::GameBuildLogic;
  std::string currentScenePath;
  bool showSplashScreenOnPlay = true;

  const std::string& MainScene() const override { return mainScene; }
  Bootstrap::EditorSceneLoadMode EditorSceneLoadMode() const override { return editorSceneLoadMode; }
  const std::string& CurrentScenePath() const override { return currentScenePath; }
  void SetCurrentScenePath(std::string path) override { currentScenePath = std::move(path); }
  bool ShowSplashScreenOnPlay() const override { return showSplashScreenOnPlay; }
};

}  // namespace Tervalo::Lite::Bootstrap

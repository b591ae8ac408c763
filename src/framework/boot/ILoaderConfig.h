#pragma once
// Tervalo::Lite::Bootstrap::ILoaderConfig: the authoring-time boot configuration: which scene is the
// boot scene, how play is entered, the scene open in the editor and whether the splash plays when
// entering play. Read by authoring tools only; the running game never asks it anything.
#include <string>

#include "framework/boot/EditorSceneLoadMode.h"

namespace Tervalo::Lite::Bootstrap {

class ILoaderConfig {
 public:
  virtual ~ILoaderConfig() = default;

  virtual const std::string& MainScene() const = 0;
  virtual Bootstrap::EditorSceneLoadMode EditorSceneLoadMode() const = 0;
  virtual const std::string& CurrentScenePath() const = 0;
  virtual void SetCurrentScenePath(std::string path) = 0;
  virtual bool ShowSplashScreenOnPlay() const = 0;
};

}  // namespace Tervalo::Lite::Bootstrap

#pragma once
// Qorvex::UIInstaller: the installer of the shared "UI" scene. The screens there reach everything
// through the project's and the level's bindings, so it binds nothing.
#include "engine/di/SceneInstaller.h"

namespace Qorvex {

class UIInstaller : public engine::di::SceneInstaller {
 public:
  void InstallBindings(engine::di::Container& /*container*/) override {}
};

}  // namespace Qorvex

#pragma once
// engine::di::SceneInstaller: an installer that is a component of a scene. When the scene is
// built, every SceneInstaller in it (inactive objects included, hierarchy order) installs into
// the scene's container, before any component of the scene is injected or awake. It may carry
// serialised fields like any component (a float bound for one consumer, a template, ...).
#include "engine/core/Component.h"
#include "engine/di/IInstaller.h"

namespace engine::di {

class SceneInstaller : public Component, public IInstaller {};

}  // namespace engine::di

#pragma once
// engine::di::IInstaller: something that adds bindings to a container. Three kinds implement it:
// plain installer objects (Installer), scene components (SceneInstaller) and settings assets
// (InstallerAsset). InstallBindings runs once, while the container is being built, before any
// object it serves is injected or awake.

namespace engine::di {

class Container;

class IInstaller {
 public:
  virtual ~IInstaller() = default;
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine::di

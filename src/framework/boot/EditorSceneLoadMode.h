#pragma once
// Tervalo::Lite::Bootstrap::EditorSceneLoadMode: how the authoring tool enters play (the boot scene
// then the build's logic, the open scene with the boot scene, or the open scene alone). The running
// game never reads it.
namespace Tervalo::Lite::Bootstrap {

enum class EditorSceneLoadMode { GameBuildLogic = 0, CurrentSceneWithMainScene = 1, CurrentScene = 2 };

}  // namespace Tervalo::Lite::Bootstrap

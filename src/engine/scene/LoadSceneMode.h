#pragma once
// engine::LoadSceneMode: Single replaces every loaded scene (except the one that survives loads);
// Additive adds the scene beside them.
namespace engine {

enum class LoadSceneMode { Single, Additive };

}  // namespace engine

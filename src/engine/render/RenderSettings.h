#pragma once
// engine::render::RenderSettings: the world's global look, read by the renderer every frame and
// written by scenes (the look setters) when they start: fog (on/off, colour, mode, density, start
// and end distance), the ambient light and the sky material (null: the camera clears to the fog
// colour). A world module: world.Module<RenderSettings>().
// Defaults are those of a new scene: fog off, grey, linear from 0 to 300, density 0.01.
#include <memory>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/render/FogMode.h"
#include "engine/render/Material.h"

namespace engine::render {

class RenderSettings final : public WorldModule {
 public:
  explicit RenderSettings(World&) {}

  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
  std::shared_ptr<const Material> skybox;
};

}  // namespace engine::render

#pragma once
// demo::SceneLook: writes the demo scene's fog, ambient light and sky into the world's render
// settings when it wakes, so the scene file carries its own look.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace demo {

class SceneLook : public engine::Behaviour {
 public:
  bool fog = true;
  engine::Color fogColor{0.62f, 0.70f, 0.80f, 1.0f};
  engine::render::FogMode fogMode = engine::render::FogMode::Linear;
  float fogDensity = 0.02f;
  float fogStartDistance = 10.0f;
  float fogEndDistance = 70.0f;
  engine::Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
  std::shared_ptr<const engine::render::Material> skybox;

 protected:
  void Awake() override {
    auto& s = GetWorld().Module<engine::render::RenderSettings>();
    s.fog = fog;
    s.fogColor = fogColor;
    s.fogMode = fogMode;
    s.fogDensity = fogDensity;
    s.fogStartDistance = fogStartDistance;
    s.fogEndDistance = fogEndDistance;
    s.ambientLight = ambientLight;
    s.skybox = skybox;
  }
};

}  // namespace demo

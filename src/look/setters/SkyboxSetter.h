#pragma once
// Qorvex::SkyboxSetter: a scene's own sky. When the component is created (Awake) with
// autoSetOnAwake, the world's RenderSettings take `skyboxMaterial` as the sky (null: the camera
// clears to the fog colour).
//   SetSkyboxMaterial()  RenderSettings::skybox = skyboxMaterial
//   GetSkyboxMaterial()  skyboxMaterial = RenderSettings::skybox
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace Qorvex {

class SkyboxSetter : public engine::Behaviour {
 public:
  std::shared_ptr<const engine::render::Material> skyboxMaterial;
  bool autoSetOnAwake = true;

  void SetSkyboxMaterial();
  void GetSkyboxMaterial();

 protected:
  void Awake() override;
};

}  // namespace Qorvex

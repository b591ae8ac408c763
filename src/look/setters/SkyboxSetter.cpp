/*
 * Passes the shared sky material between this component and the world's RenderSettings; both then
 * hold the same material, not copies.
 */
#include "look/setters/SkyboxSetter.h"

#include "engine/render/RenderSettings.h"

namespace Qorvex {

void SkyboxSetter::Awake() {
  if (autoSetOnAwake) SetSkyboxMaterial();
}

void SkyboxSetter::SetSkyboxMaterial() {
  GetWorld().Module<engine::render::RenderSettings>().skybox = skyboxMaterial;
}

void SkyboxSetter::GetSkyboxMaterial() {
  skyboxMaterial = GetWorld().Module<engine::render::RenderSettings>().skybox;
}

}  // namespace Qorvex

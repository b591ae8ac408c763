/*
 * Copies six fog values between this component's fields and the world's RenderSettings, in either
 * direction.
 */
#include "look/setters/FogSetter.h"

#include "engine/render/RenderSettings.h"

namespace Qorvex {

void FogSetter::Awake() {
  if (autoSetOnAwake) SetFogSettings();
}

void FogSetter::SetFogSettings() {
  // All six values are written whatever the mode is, so none of the previous level's fog is left
  // behind.
  auto& settings = GetWorld().Module<engine::render::RenderSettings>();
  settings.fog = fog;
  settings.fogColor = fogColor;
  settings.fogMode = fogMode;
  settings.fogDensity = fogDensity;
  settings.fogStartDistance = fogStartDistance;
  settings.fogEndDistance = fogEndDistance;
}

// Overwrites the authored fields. It has to cover the same values as SetFogSettings(), or a
// captured look would come back incomplete.
void FogSetter::GetFogSettings() {
  const auto& settings = GetWorld().Module<engine::render::RenderSettings>();
  fog = settings.fog;
  fogColor = settings.fogColor;
  fogMode = settings.fogMode;
  fogDensity = settings.fogDensity;
  fogStartDistance = settings.fogStartDistance;
  fogEndDistance = settings.fogEndDistance;
}

}  // namespace Qorvex

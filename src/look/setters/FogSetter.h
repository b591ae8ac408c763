#pragma once
// Qorvex::FogSetter: a scene's own fog. When the component is created (Awake) with autoSetOnAwake,
// SetFogSettings writes its values into the world's RenderSettings, so loading a level switches the
// fog; without it the fog of whatever ran before stays until SetFogSettings is called.
//   SetFogSettings()  writes fog on/off, then colour, mode, density, start and end distance
//   GetFogSettings()  reads the same values back into the fields (to keep a look made by hand)
// `fog` turns the fog on (the renderer draws no fog while it is off); a new component's values are
// those of a new scene, with the fog on.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/FogMode.h"

namespace Qorvex {

class FogSetter : public engine::Behaviour {
 public:
  bool fog = true;
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::render::FogMode fogMode = engine::render::FogMode::Linear;
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  bool autoSetOnAwake = true;

  void SetFogSettings();
  void GetFogSettings();

 protected:
  void Awake() override;
};

}  // namespace Qorvex

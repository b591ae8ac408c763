#pragma once
// Farebolt::Visuals::ResourceData: a data asset describing a resource's look and price, with lists
// of visuals picked by a fraction. Not the runner kit's Qorvex::Runner::ResourceData, which keys the
// amounts a holder keeps; the game's flow does not use this one.
// GetVisual(value, variation): none without visual lists or for a variation outside them (or a list
// left empty in content), else resourceVisuals[variation].GetVisual(value).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "gameplay/stack/visuals/ResourceVisualData.h"

namespace Farebolt::Visuals {

struct ResourceData {
  int resourceId = 0;
  std::string unitPreviewSprite;
  std::shared_ptr<const engine::Template> unitPreviewObject;
  engine::audio::AudioClipPtr cutSound;
  int unitPrice = 0;
  int unitReductionPerHit = 0;
  int unitsPerResource = 0;
  std::vector<std::shared_ptr<const ResourceVisualData>> resourceVisuals;

  std::shared_ptr<const engine::Template> GetVisual(float value, int variation) const;
};

}  // namespace Farebolt::Visuals

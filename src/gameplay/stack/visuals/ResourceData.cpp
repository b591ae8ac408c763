/*
 * Picks a visual in two steps: the variation selects a list, then the fraction selects an entry in
 * it.
 */
#include "gameplay/stack/visuals/ResourceData.h"

#include <algorithm>
#include <cmath>

namespace Farebolt::Visuals {

std::shared_ptr<const engine::Template> ResourceVisualData::GetVisual(float value) const {
  const int n = static_cast<int>(resourceVisuals.size());
  if (n == 0) return nullptr;
  // NaN is replaced first because clamping would not remove it, and casting it to an index is
  // undefined. With four visuals, 0.6 gives floor(2.4) = 2, 1.0 gives 4 clamped to 3, and -0.1
  // gives -1 clamped to 0.
  const float scaled = std::isnan(value) ? 0.0f : std::floor(static_cast<float>(n) * value);
  const float clamped = std::clamp(scaled, 0.0f, static_cast<float>(n - 1));
  return resourceVisuals[static_cast<std::size_t>(clamped)];
}

// An out-of-range variation is a content mistake; answering "no visual" keeps the game running.
std::shared_ptr<const engine::Template> ResourceData::GetVisual(float value, int variation) const {
  if (variation < 0 || variation >= static_cast<int>(resourceVisuals.size())) return nullptr;
  const auto& visuals = resourceVisuals[static_cast<std::size_t>(variation)];
  return visuals ? visuals->GetVisual(value) : nullptr;
}

}  // namespace Farebolt::Visuals

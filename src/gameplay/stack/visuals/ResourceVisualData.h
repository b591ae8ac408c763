#pragma once
// Farebolt::Visuals::ResourceVisualData: a data asset listing visuals to pick by a fraction.
// GetVisual(value) with n visuals: none when n is 0, else the one at floor(n x value) clamped to
// [0, n - 1] (0 gives the first, 1 the last, 0.5 of four the third). NaN reads as 0.
#include <memory>
#include <vector>

namespace engine {
class Template;
}

namespace Farebolt::Visuals {

struct ResourceVisualData {
  std::vector<std::shared_ptr<const engine::Template>> resourceVisuals;

  std::shared_ptr<const engine::Template> GetVisual(float value) const;
};

}  // namespace Farebolt::Visuals

#pragma once
// engine::render::MaterialColor / MaterialFloat: one named property of a material, as content
// writes it: {"name": "_Color", "value": [1, 0.2, 0.2, 1]} or {"name": "_Glossiness", "value": 0.3}.
#include <string>

#include "engine/math/Color.h"

namespace engine::render {

struct MaterialColor {
  std::string name;
  Color value = Color::White();
};

struct MaterialFloat {
  std::string name;
  float value = 0.0f;
};

}  // namespace engine::render

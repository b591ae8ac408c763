#pragma once
// demo::Orbiter: moves its object round a circle about a centre in the xz plane, at a steady angular
// speed in game time, facing the way it goes.
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace demo {

class Orbiter : public engine::Behaviour {
 public:
  engine::Vector3 centre{0.0f, 0.0f, 0.0f};
  float radius = 2.0f;
  float degreesPerSecond = 90.0f;
  float angle = 0.0f;  // degrees, where it starts

  void Update() override {
    angle += degreesPerSecond * GetWorld().GetTime().DeltaTime();
    const float rad = glm::radians(angle);
    const engine::Vector3 offset{std::cos(rad) * radius, 0.0f, std::sin(rad) * radius};
    const engine::Vector3 next = centre + offset;
    const engine::Vector3 step = next - GetTransform().Position();
    GetTransform().SetPosition(next);
    if (glm::dot(step, step) > 1e-12f) GetTransform().SetForward(step);
  }
};

}  // namespace demo

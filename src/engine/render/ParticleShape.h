#pragma once
// engine::render::ParticleShape: where a particle system emits from, in its object's local frame.
//   Cone    from a disc of `radius` in the local x/y plane, along local +z, spreading outwards up
//           to `angle` degrees at the rim (angle 0: a straight column)
//   Sphere  from inside a ball of `radius`, outwards from the centre
#include "engine/math/Types.h"

namespace engine::render {

enum class ParticleShapeType { Cone, Sphere };

struct ParticleShape {
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float angle = 25.0f;  // degrees, cone only
  float radius = 1.0f;
};

}  // namespace engine::render

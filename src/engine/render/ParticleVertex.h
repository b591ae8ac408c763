#pragma once
// engine::render::ParticleVertex: what the renderer draws of one live particle, laid out to be
// uploaded as it is (32 bytes: position, size, colour), one per particle, live ones packed first.
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine::render {

struct ParticleVertex {
  Vector3 position{0.0f};  // world space
  float size = 1.0f;       // world units across
  Color color;
};

static_assert(sizeof(ParticleVertex) == 32, "the renderer uploads particle vertices as they are");

}  // namespace engine::render

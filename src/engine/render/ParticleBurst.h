#pragma once
// engine::render::ParticleBurst: `count` particles at once, `time` seconds into each cycle of the
// system's duration (a looping system bursts again every cycle).
namespace engine::render {

struct ParticleBurst {
  float time = 0.0f;
  int count = 30;
};

}  // namespace engine::render

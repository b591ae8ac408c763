#pragma once
// engine::render::ParticleStopAction: what a particle system does to its object once it has stopped
// and its last particle has died, so that one-shot effect copies clean up after themselves.
namespace engine::render {

enum class ParticleStopAction {
  None,
  Disable,  // deactivates the object
  Destroy,  // destroys the object (at the end of the frame)
};

}  // namespace engine::render

#pragma once
// engine::render::ParticleStopBehavior: what ParticleSystem::Stop does with the particles in flight.
namespace engine::render {

enum class ParticleStopBehavior {
  StopEmitting,          // no new particles; those in flight live out their lifetime
  StopEmittingAndClear,  // and those in flight vanish at once
};

}  // namespace engine::render

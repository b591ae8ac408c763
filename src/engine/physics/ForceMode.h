#pragma once
// engine::ForceMode: how Rigidbody::AddForce applies its vector.
//   Force    a force in newtons, applied over the next physics step (mass matters, time matters)
//   Impulse  an instantaneous impulse in newton-seconds: the velocity changes at once by J / mass
namespace engine {

enum class ForceMode { Force, Impulse };

}  // namespace engine

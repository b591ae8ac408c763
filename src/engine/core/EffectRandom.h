#pragma once
// engine::EffectRandom: the randomness of what only shows (particles, camera shakes, flying coins),
// kept apart from the world's Random (World::GetRandom), which the game's rules draw from.
//
// - Stream() hands out a new generator, each seeded from the next of a fixed sequence of seeds in
//   the order effects ask (an emitter asks once, when it wakes). A replay makes the same effects in
//   the same order, so it draws the same sparks; and how many numbers an effect draws (a particle
//   budget, a burst's count) never changes what the game draws from the world's Random, nor what
//   any other effect draws from its own stream.
// - Nothing here touches the world's Random.
// Main thread only.
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine {

class EffectRandom final : public WorldModule {
 public:
  explicit EffectRandom(World& /*world*/) {}

  Random Stream() { return Random(kBase + 0x9e3779b97f4a7c15ULL * ++issued_); }
  std::uint64_t StreamsIssued() const { return issued_; }

 private:
  static constexpr std::uint64_t kBase = 0xeffec7500d5eedULL;
  std::uint64_t issued_ = 0;
};

}  // namespace engine

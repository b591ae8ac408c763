#pragma once
// engine::Random: seedable randomness with a fixed algorithm (xoshiro128**), so a seed gives the
// same sequence on every machine (the headless bot and the determinism run rely on it).
//   Range(int min, int max)      min inclusive, max exclusive; returns min when max <= min
//   RangeInclusive(int, int)     both inclusive (say so at the call site when a rule says it)
//   Range(float min, float max)  both inclusive
#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint32_t NextUInt();
  // Uniform in [0, 1], both ends reachable.
  float Value();
  int Range(int minInclusive, int maxExclusive);
  int RangeInclusive(int minInclusive, int maxInclusive);
  float Range(float minInclusive, float maxInclusive);
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();

 private:
  // Uniform in [0, bound) without modulo bias.
  std::uint32_t Below(std::uint32_t bound);
  std::uint32_t s_[4];
};

}  // namespace engine

/*
 * Expands a seed into four state words and derives every number, float and random point from the
 * same 32-bit stream. Each draw advances the shared state, so results depend on the order and
 * number of earlier calls. Bounded integers and points may reject draws and take more, so one call
 * can consume a varying amount of the stream.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

// Advances x as well as returning a mixed value, so successive calls on one x give different
// words.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// k must be 1 to 31; 0 would shift by the full width, which is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix(x);
  const std::uint64_t b = SplitMix(x);
  // The two mixed words always differ, so the state cannot be all zeros, from which the generator
  // would return 0 forever.
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt() {
  // Computed from the state before it is stepped below.
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

std::uint32_t Random::Below(std::uint32_t bound) {
  // Lemire's multiply-shift with rejection.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * bound;
  auto low = static_cast<std::uint32_t>(m);
  // The threshold is below bound, so most draws skip the costly modulo. For bound 6 it is 2^32 mod
  // 6 = 4: low halves 0 to 3 are redrawn, leaving each result equally many draws.
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt()) * bound;
      low = static_cast<std::uint32_t>(m);
    }
  }
  // The high half is the result: draw 0x90000000 times 6 is 0x360000000, giving 3.
  return static_cast<std::uint32_t>(m >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the distance between two ints can overflow int.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  const std::int64_t span = static_cast<std::int64_t>(maxInclusive) - minInclusive + 1;
  // Only the full int range gets here: its span of 2^32 does not fit Below's argument, and a raw
  // draw covers it exactly.
  if (span > UINT32_MAX) return static_cast<int>(static_cast<std::int64_t>(minInclusive) + NextUInt());
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(span))));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    // Braces fix the evaluation order, x before y, which keeps a seed's points reproducible.
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const Vector3 p = InsideUnitSphere();
    const float len2 = glm::dot(p, p);
    // Points very near the centre are redrawn, as dividing by their tiny length would be imprecise
    // or divide by zero.
    if (len2 > 1e-6f) return p / std::sqrt(len2);
  }
}

}  // namespace engine

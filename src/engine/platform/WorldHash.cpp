/*
 * Mixes the bytes of names, flags, transforms and key-value pairs into one running `hash_`, so the
 * order of the AddWorld and Add calls changes the digest as much as their content does.
 */
#include "engine/platform/WorldHash.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void WorldHash::Bytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash_ ^= bytes[i];
    hash_ *= 1099511628211ull;
  }
}

void WorldHash::AddWorld(const World& world) {
  world.VisitObjects(/*includeInactive=*/true, [&](GameObject& object) {
    const std::string& name = object.Name();
    Plain(static_cast<std::uint64_t>(name.size()));  // 64-bit on every build
    Bytes(name.data(), name.size());
    Plain(object.ActiveSelf());
    const Transform& t = object.GetTransform();
    const Vector3 position = t.LocalPosition();
    const Quaternion rotation = t.LocalRotation();
    const Vector3 scale = t.LocalScale();
    // Each float goes in alone, by its bits, so 0.0 and -0.0 count as different.
    for (float v : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w,
                    scale.x, scale.y, scale.z})
      Plain(v);
    return true;
  });
}

void WorldHash::Add(std::string_view key, std::string_view value) {
  // Without the lengths, the pairs "ab", "c" and "a", "bc" would feed the same bytes.
  Plain(static_cast<std::uint64_t>(key.size()));  // 64-bit on every build
  Bytes(key.data(), key.size());
  Plain(static_cast<std::uint64_t>(value.size()));  // 64-bit on every build
  Bytes(value.data(), value.size());
}

std::string WorldHash::Hex() const {
  // Sixteen digits and the closing zero; the format keeps leading zeros.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

}  // namespace engine

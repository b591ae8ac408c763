#pragma once
// engine::WorldHash: a 64-bit digest of a world's observable state, for deterministic-replay checks:
// every object of every loaded scene, in scene and hierarchy order (inactive ones included), with
// its name, its own active flag and the exact bits of its local position, rotation and scale; then
// the stored values handed in (the preferences, a save file's entries), key by key.
// Two runs of the same build with the same seed, level and pointer recording give the same digest;
// any difference in where anything ended up gives another. FNV-1a over the bytes: not for security.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class World;

class WorldHash {
 public:
  void AddWorld(const World& world);
  void Add(std::string_view key, std::string_view value);
  std::uint64_t Value() const { return hash_; }
  // Sixteen lower-case hexadecimal digits.
  std::string Hex() const;

 private:
  void Bytes(const void* data, std::size_t size);
  template <class T>
  void Plain(const T& value) {
    Bytes(&value, sizeof value);
  }

  std::uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace engine

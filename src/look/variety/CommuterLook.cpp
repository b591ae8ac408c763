#include "look/variety/CommuterLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Farebolt::Look {
namespace {

// How many commuters this world has dressed: the ordinal of the next one.
struct DressedCount : engine::WorldModule {
  explicit DressedCount(engine::World&) {}
  std::uint64_t next = 0;
};

std::uint64_t Mix(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Takes `count` choices off the pick's low bits.
int Take(std::uint64_t& bits, std::size_t count) {
  const int choice = static_cast<int>(bits % count);
  bits /= count;
  return choice;
}

}  // namespace

std::uint64_t CommuterLook::Pick(int seed, std::uint64_t ordinal) {
  return Mix(Mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed))) ^ ordinal);
}

void CommuterLook::Awake() {
  std::uint64_t bits = Pick(seed, GetWorld().Module<DressedCount>().next++);
  if (!coats.empty()) {
    coat_ = Take(bits, coats.size());
    for (auto& ref : coatRenderers)
      if (auto* renderer = ref.Get()) {
        const auto& coat = coats[static_cast<std::size_t>(coat_)];
        if (renderer->materials.empty()) renderer->materials.resize(1);
        renderer->materials[0] = coat;
        // A reaction that woke first may draw its own copy already: dress that one too.
        if (renderer->HasOwnMaterials() && coat) renderer->GetMaterial(0) = *coat;
      }
  }
  if (!heads.empty()) {
    head_ = Take(bits, heads.size());
    for (std::size_t i = 0; i < heads.size(); ++i)
      if (auto* head = heads[i].Get()) head->GetGameObject().SetActive(static_cast<int>(i) == head_);
  }
  for (auto& ref : extras) {
    const bool worn = Take(bits, 2) == 1;
    if (auto* extra = ref.Get()) extra->GetGameObject().SetActive(worn);
  }
  // 1024 steps across the range are plenty for a height.
  const float t = static_cast<float>(Take(bits, 1024)) / 1023.0f;
  const float height = heightRange.x + (heightRange.y - heightRange.x) * t;
  GetTransform().SetLocalScale(engine::Vector3(height));
}

}  // namespace Farebolt::Look

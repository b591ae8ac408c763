#pragma once
// Farebolt::Look::CommuterLook: makes each commuter a little different from the next. When the
// commuter wakes it picks, from `seed` and how many commuters this world has dressed before it
// (so a replayed world dresses everyone the same way, and the world's own randomness is untouched):
// - a coat: one of `coats`, given to every renderer of `coatRenderers` (slot 0, and the renderer's own
//   copy when something made one before);
// - a head: one of `heads` stays active, the others are switched off;
// - extras (bags, a phone): each of `extras` is active or not, about one in two;
// - a height: the object's scale, uniform in `heightRange`.
// Empty lists leave their part alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Farebolt::Look {

class CommuterLook : public engine::Behaviour {
 public:
  int seed = 1;
  std::vector<std::shared_ptr<const engine::render::Material>> coats;
  std::vector<engine::Ref<engine::render::MeshRenderer>> coatRenderers;
  std::vector<engine::Ref<engine::Transform>> heads;
  std::vector<engine::Ref<engine::Transform>> extras;
  engine::Vector2 heightRange{0.92f, 1.08f};

  // What was picked (for tests and the debug overlay): indices into coats and heads, -1 for none.
  int CoatIndex() const { return coat_; }
  int HeadIndex() const { return head_; }

  // The pick's bits for the n-th commuter dressed under `seed`: the same on every machine.
  static std::uint64_t Pick(int seed, std::uint64_t ordinal);

 protected:
  void Awake() override;

 private:
  int coat_ = -1;
  int head_ = -1;
};

}  // namespace Farebolt::Look

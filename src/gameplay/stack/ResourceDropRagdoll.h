#pragma once
// Farebolt::Helper::ResourceDropRagdoll: a commuter collapses where it stands: its body's material
// colour goes grey (0.5, 0.5, 0.5, 1) over 0.2 s, its own collider is disabled (it can no longer
// fail the level), the tweens of its transform stop (its walk), the ragdoll leaves its parent with
// its world pose kept and goes dead. A missing renderer, collider or ragdoll skips that step.
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/obstacles/PlayerRagdoll.h"
#include "gameplay/stack/ResourceDropBase.h"

namespace Farebolt::Helper {

class ResourceDropRagdoll : public ResourceDropBase {
 public:
  static constexpr float kGreyTime = 0.2f;

  engine::Ref<engine::render::MeshRenderer> _renderer;
  engine::Ref<Qorvex::PlayerRagdoll> ragdoll;

  void OnResourceDrop() override;
};

}  // namespace Farebolt::Helper

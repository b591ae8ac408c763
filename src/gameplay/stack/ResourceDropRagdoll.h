#pragma once
// Farebolt::Helper::ResourceDropRagdoll: a commuter collapses where it stands: its body's material
// colour goes grey (0.5, 0.5, 0.5, 1) over 0.2 s, its own collider is disabled (it can no longer
// fail the level), the tweens of its transform stop (its walk), the ragdoll leaves its parent with
// its world pose kept and goes dead. A missing renderer, collider or ragdoll skips that step.
// The grey comes on with the tween library's default ease, stepped by this reaction itself in game
// time (a colour tween through getter and setter would allocate on every knock); the renderer's own
// material copy is made when the reaction wakes, so a knock during the ride allocates nothing here.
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
  bool IsGreying() const { return greying_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void StartGrey();

  bool greying_ = false;
  float greyElapsed_ = 0.0f;
  engine::Color greyFrom_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Farebolt::Helper

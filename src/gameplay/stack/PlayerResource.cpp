/*
 * Ties the held amounts of a resource to a visible pile of gloves. A gain stacks a copy of the
 * resource's preview, while a drop with a target pops gloves and hands each one to a tween, whose
 * completion calls Land and so reports back to the caller. The base class does the bookkeeping
 * first in both directions, so a missing stack costs only the visuals.
 */
#include "gameplay/stack/PlayerResource.h"

#include <array>
#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TweenManager.h"
#include "framework/signals/FareboltSignals.h"
#include "gameplay/powerup/PunchGlove.h"
#include "gameplay/stack/ScorePopup.h"

namespace Farebolt::Player {

using Farebolt::Helper::FareboltSignals;
using Qorvex::Runner::ResourceDataPtr;

void PlayerResource::Awake() {
  if (!_stackModule) _stackModule = GetGameObject().GetComponent<Stackyard::Player::IStackModule>();
}

Stackyard::Player::IStackModule* PlayerResource::Stack() { return _stackModule.Get(); }

void PlayerResource::GainResource(const ResourceDataPtr& resource, float amount) {
  PlayerResourceBase::GainResource(resource, amount);
  StackPreview(resource);
  const engine::Vector3 here = GetTransform().Position();
  if (collectEffect) {
    engine::Instantiate(
        *collectEffect,
        {.position = here, .rotation = engine::rotation::AngleAxis(-90.0f, engine::axis::Right)});
  }
  if (_signalBus) _signalBus->Fire<FareboltSignals::GloveCollectSignal>();
  Helper::AddScore(_storageManager, kCollectPoints);
  Helper::FirePopup(_signalBus, here, "+2");
}

void PlayerResource::StackPreview(const ResourceDataPtr& resource) {
  Stackyard::Player::IStackModule* stack = Stack();
  if (!stack || !resource || !resource->Preview3d()) return;
  stack->Push(engine::Instantiate(*resource->Preview3d()));
}

// Changes the amount only and leaves the pile as it is; taking gloves off the pile is the work of
// the overload with a target.
void PlayerResource::DropResource(const ResourceDataPtr& resource, float amount) {
  PlayerResourceBase::DropResource(resource, amount);
}

void PlayerResource::DropResource(const ResourceDataPtr& resource, float amount, engine::Vector3 target,
                                  const DropComplete& dropComplete) {
  DropResource(resource, amount);
  // The negated test also catches NaN, along with zero and negative amounts. The base drop has
  // already run by this point.
  if (!(amount > 0.0f)) return;
  Stackyard::Player::IStackModule* stack = Stack();
  if (!stack) return;
  // Each glove carries its own copy of dropComplete, so a drop of 3 with three gloves stacked
  // calls it three times, and with one stacked only once.
  for (int i = 0; static_cast<float>(i) < amount; ++i) {
    engine::GameObject* glove = stack->Pop();
    if (!glove) return;  // more asked than stacked: only the stacked gloves fly
    ThrowGlove(*glove, target, dropComplete);
  }
}

void PlayerResource::ThrowGlove(engine::GameObject& glove, const engine::Vector3& target,
                                const DropComplete& dropComplete) {
  if (auto* punch = glove.GetComponent<PunchGlove>())
    if (auto* trail = punch->trail.Get()) trail->Play();
  if (_signalBus) _signalBus->Fire<FareboltSignals::GloveMoveSignal>();
  engine::Transform& t = glove.GetTransform();
  // Detached before the start point is read, so the glove no longer follows the moving character
  // and its path begins where it sat in the pile.
  t.SetParent(nullptr, true);

  engine::Random& random = GetWorld().GetRandom();
  const engine::Vector3 start = t.Position();
  // From (0, 1, 0) to (0, 1, 4) the midpoint is (0, 1, 2), which the random offsets move to x
  // between -0.5 and 0.5 and y between 1 and 1.2.
  engine::Vector3 middle = (start + target) * 0.5f;
  middle.x += random.Range(-0.5f, 0.5f);
  middle.y += random.Range(0.0f, 0.2f);
  const std::array<engine::Vector3, 3> points{start, middle, target};

  auto& tweens = GetWorld().Module<engine::TweenManager>();
  // The callback holds Refs because the character or the glove may be destroyed in flight; in that
  // case Land is skipped and dropComplete is not called for that glove.
  tweens.Path(t, points, kFlightTime, {.subdivisions = 10})
      .SetEase(engine::Ease::Linear)
      .OnComplete([self = engine::Ref<PlayerResource>(this), flying = engine::Ref<engine::GameObject>(glove),
                   dropComplete] {
        PlayerResource* holder = self.Get();
        engine::GameObject* landed = flying.Get();
        if (holder && landed) holder->Land(*landed, dropComplete);
      });
}

void PlayerResource::Land(engine::GameObject& glove, const DropComplete& dropComplete) {
  // Read once up front, so that the signal and the effect share the same point.
  const engine::Vector3 hit = glove.GetTransform().Position();
  if (_signalBus) _signalBus->Fire(FareboltSignals::GlovePunchSignal{.HitPosition = hit});
  if (punchHitEffect)
    engine::Instantiate(*punchHitEffect, {.position = hit, .rotation = engine::IdentityRotation()});
  GetWorld().Destroy(glove);
  if (dropComplete) dropComplete();
}

}  // namespace Farebolt::Player

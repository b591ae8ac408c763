/*
 * Turns a satisfied drop into a collapse: the physical changes happen at once in OnResourceDrop,
 * while the colour change is only started there and then advanced by Update. The two share
 * greying_, greyElapsed_ and greyFrom_.
 */
#include "gameplay/stack/ResourceDropRagdoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/obstacles/PlayerRagdoll.h"

namespace Farebolt::Helper {

namespace {
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
}

void ResourceDropRagdoll::Awake() {
  // The base call fills an empty resourceDrop; without it OnEnable could find nothing to listen
  // to.
  ResourceDropBase::Awake();
  if (engine::render::MeshRenderer* body = _renderer.Get()) body->GetMaterial();
}

void ResourceDropRagdoll::OnResourceDrop() {
  StartGrey();
  if (auto* collider = GetGameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  GetWorld().Module<engine::TweenManager>().Kill(GetTransform());
  if (Qorvex::PlayerRagdoll* body = ragdoll.Get()) {
    body->GetTransform().SetParent(nullptr, true);
    body->SetDead();
  }
}

void ResourceDropRagdoll::StartGrey() {
  engine::render::MeshRenderer* body = _renderer.Get();
  if (!body) return;
  // Starting from the present colour means that a second knock during the fade continues from the
  // half-grey shade without a jump.
  greyFrom_ = body->GetMaterial().MainColor();
  greyElapsed_ = 0.0f;
  greying_ = true;
}

// Runs after the frame's Update of other behaviours, like a tween would run after them.
void ResourceDropRagdoll::Update() {
  if (!greying_) return;
  engine::render::MeshRenderer* body = _renderer.Get();
  if (!body) {
    // Ends the fade when the renderer is gone, so IsGreying() does not stay true.
    greying_ = false;
    return;
  }
  greyElapsed_ += GetWorld().GetTime().DeltaTime();
  // Capped so that a long frame lands exactly on the end: 0.05 s gives t = 0.25, while 0.22 s
  // gives 1 instead of 1.1.
  const float t = greyElapsed_ >= kGreyTime ? 1.0f : greyElapsed_ / kGreyTime;
  const float eased = engine::Evaluate(engine::kDefaultEase, t);
  static const int kColorId = engine::render::ShaderProperty::ToId("_Color");
  body->GetMaterial().SetColor(kColorId, engine::Color::LerpUnclamped(greyFrom_, kGrey, eased));
  if (t >= 1.0f) greying_ = false;
}

}  // namespace Farebolt::Helper

#include "gameplay/stack/ResourceDropRagdoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/obstacles/PlayerRagdoll.h"

namespace Farebolt::Helper {

namespace {
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
}

void ResourceDropRagdoll::OnResourceDrop() {
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  if (engine::render::MeshRenderer* body = _renderer.Get()) {
    static const int kColorId = engine::render::ShaderProperty::ToId("_Color");
    engine::render::Material& material = body->GetMaterial();
    tweens.ColorTo(
        engine::TweenTarget(*body, &material), [&material] { return material.MainColor(); },
        [&material](const engine::Color& c) { material.SetColor(kColorId, c); }, kGrey, kGreyTime);
  }
  if (auto* collider = GetGameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  tweens.Kill(GetTransform());
  if (Qorvex::PlayerRagdoll* body = ragdoll.Get()) {
    body->GetTransform().SetParent(nullptr, true);
    body->SetDead();
  }
}

}  // namespace Farebolt::Helper

/*
 * One flight is two tweens started together, a fade on the canvas group and a rise on the label's
 * own transform, while the per-frame update only turns the parts. The rise is the one that ends
 * the flight: its completion puts the object away and then passes control to the stored callback.
 * A label may be floated again, so each start first clears what an earlier flight left running.
 */
#include "ui/floating/FloatingItem.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

namespace UI::Floating {
namespace {

engine::Ref<engine::camera::Camera> MainCamera(engine::World& world) {
  return engine::Ref<engine::camera::Camera>(engine::camera::Camera::Main(world));
}

}  // namespace

void FloatingItem::InitFloating(const engine::Vector3& startPos, float time,
                                std::function<void()> onComplete) {
  GetGameObject().SetActive(true);
  _targetCamera = MainCamera(GetWorld());
  engine::Transform& self = GetTransform();
  self.SetPosition(startPos);
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  if (engine::ui::CanvasGroup* group = targetCanvas.Get()) {
    tweens.Kill(*group);
    group->SetAlpha(1.0f);
    // With time 1 the alpha holds at 1 for 0.5 s, then fades for 0.5 s, ending together with the
    // rise.
    engine::ui::UiTweens::Fade(tweens, *group, 0.0f, time * 0.5f).SetDelay(time * 0.5f);
  }
  // An older rise must be gone before the new callback is stored, or its completion could consume
  // that callback early.
  tweens.Kill(self);
  onComplete_ = std::move(onComplete);
  // The goal is read after the label is placed, in the parent's space: a local y of 3 rises to 5.
  tweens.LocalMoveAxis(self, 1, self.LocalPosition().y + kRise, time).OnComplete([this] {
    // Deactivating comes before the callback; the other way round, a label floated again by the
    // callback would be switched off at once.
    EndFloating();
    // Taken out first: the callback may float this label again, which sets a new one.
    if (std::function<void()> done = std::move(onComplete_)) done();
  });
}

void FloatingItem::Update() {
  if (!_targetCamera) _targetCamera = MainCamera(GetWorld());
  // Alignment goes first because the billboard step reads the up direction it sets on movingPart.
  HandleAlignment();
  HandleBillboard();
}

void FloatingItem::HandleAlignment() {
  engine::Transform* part = movingPart.Get();
  if (!part) return;
  // Setting an "up" direction: the rotation that takes the world's up to it.
  part->SetRotation(glm::rotation(engine::Vector3(0.0f, 1.0f, 0.0f), GetTransform().Up()));
}

void FloatingItem::HandleBillboard() {
  engine::camera::Camera* camera = _targetCamera.Get();
  engine::Transform* face = billboard.Get();
  engine::Transform* part = movingPart.Get();
  if (!camera || !face || !part) return;
  _targetCameraRotation = camera->GetTransform().Rotation();
  face->LookAt(part->Position() + _targetCameraRotation * engine::Vector3(0.0f, 0.0f, 1.0f),
               _targetCameraRotation * part->Up());
}

void FloatingItem::EndFloating() { GetGameObject().SetActive(false); }

}  // namespace UI::Floating

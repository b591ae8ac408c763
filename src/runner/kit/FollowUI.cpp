/*
 * Projects a world point through the main camera once and moves this element to the resulting
 * screen point.
 */
#include "runner/kit/FollowUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Qorvex::Runner::Common {

void FollowUI::Awake() {
  _camera.Reset(engine::camera::Camera::Main(GetWorld()));
  Place();
}

void FollowUI::Place() {
  const auto* camera = _camera.Get();
  const auto* followed = target.Get();
  if (!camera || !followed) return;
  // The offset is added before projection, so it is in world units and its size on screen shrinks
  // with distance in a perspective view.
  const engine::Vector3 screen = camera->WorldToScreenPoint(followed->Position() + offset);
  if (screen.z <= 0.0f) return;
  const engine::Vector2 point{screen.x, screen.y};
  if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>()) {
    if (rect->ScreenPosition() != point) rect->SetScreenPosition(point);
    return;
  }
  engine::Transform& own = GetTransform();
  // Keeps the element's own z, since screen.z is a depth from the camera and not a position for
  // the element.
  const engine::Vector3 placed{point.x, point.y, own.Position().z};
  if (own.Position() != placed) own.SetPosition(placed);
}

}  // namespace Qorvex::Runner::Common

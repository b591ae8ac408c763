#pragma once
// UI::Floating::FloatingItem: a world-space label that rises two units while it fades out, always
// facing the camera, and then puts itself away.
//   InitFloating(startPos, time, onComplete)  activates the object, takes the main camera, places the
//       label at startPos (world), sets targetCanvas to alpha 1 and fades it to 0 over the second half
//       of `time`, and moves the local y up by 2 over `time` (default ease); at the end EndFloating
//       (deactivates the object) and then onComplete, when there is one
//   Update (every frame)  takes the main camera again while it has none; HandleAlignment gives
//       movingPart the label's own up direction; HandleBillboard turns billboard to look along the
//       camera's forward with the camera's rotation applied to movingPart's up, so the face stays
//       square to the camera
// Overridable in this order: Update, HandleAlignment, HandleBillboard, EndFloating.
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/ui/CanvasGroup.h"

namespace UI::Floating {

class FloatingItem : public engine::Behaviour {
 public:
  static constexpr float kRise = 2.0f;  // world units

  engine::Ref<engine::ui::CanvasGroup> targetCanvas;
  engine::Ref<engine::Transform> movingPart;
  engine::Ref<engine::Transform> billboard;

  void Update() override;
  virtual void HandleAlignment();
  virtual void HandleBillboard();
  virtual void EndFloating();

 protected:
  void InitFloating(const engine::Vector3& startPos, float time, std::function<void()> onComplete);

  engine::Ref<engine::camera::Camera> _targetCamera;
  engine::Quaternion _targetCameraRotation = engine::IdentityRotation();

 private:
  // Kept here, not in the tween's callable, so that callable is `this` alone and needs no allocation.
  std::function<void()> onComplete_;
};

}  // namespace UI::Floating

/*
 * Fits a root canvas to the screen: Refresh works out the scale factor, then writes the
 * rectangle's size and pivot and the transform's position and scale. Waking the canvas and setting
 * its factor run Refresh at once, and the event system repeats it for the canvases on its list.
 * Enabling and disabling put the canvas on that list and take it off.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/pointer/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Canvas::SetScaleFactor(float scaleFactor) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(scaleFactor > 0.0f))
    throw std::invalid_argument("Canvas::SetScaleFactor(" + std::to_string(scaleFactor) +
                                "): the scale factor must be above 0");
  scaleFactor_ = scaleFactor;
  Refresh();
}

Vector2 Canvas::ScreenSize() const {
  const Input& input = GetWorld().Module<Input>();
  return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

RectTransform& Canvas::Rect() const { return RectTransform::Require(GetGameObject()); }

bool Canvas::IsRoot() const {
  const Transform* parent = GetTransform().Parent();
  // The search starts at the parent, since Of also looks at the object itself and would find this
  // canvas.
  return parent == nullptr || Of(parent->GetGameObject()) == nullptr;
}

void Canvas::Refresh() {
  if (!IsRoot()) return;
  RectTransform& rect = Rect();
  const Vector2 screen = ScreenSize();
  // Both logarithms need positive ratios; when a side is zero, the factor stays as it was.
  if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f) {
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // With a match of 0.5, a screen twice as wide and half as high as the reference gives logs 1
    // and -1, so the factor is 1, where a plain average of 2 and 0.5 would give 1.25.
    scaleFactor_ = std::exp2(logW + (logH - logW) * match);
  }
  const Vector2 size = screen / scaleFactor_;
  if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
  if (rect.Pivot() != Vector2(0.5f)) rect.SetPivot(Vector2(0.5f));
  // Only on change: a write marks every transform below for recomputation.
  Transform& t = GetTransform();
  const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
  const Vector3 scale{scaleFactor_, scaleFactor_, 1.0f};
  if (t.Position() != centre) t.SetPosition(centre);
  if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

Canvas* Canvas::Of(const GameObject& object) { return object.GetComponentInParent<Canvas>(true); }

void Canvas::Awake() { Refresh(); }
void Canvas::OnEnable() { GetWorld().Module<EventSystem>().AddCanvas(*this); }
void Canvas::OnDisable() {
  if (auto* events = GetWorld().FindModule<EventSystem>()) events->RemoveCanvas(*this);
}

}  // namespace engine::ui

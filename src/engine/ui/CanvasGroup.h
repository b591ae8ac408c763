#pragma once
// engine::ui::CanvasGroup: settings for an element and everything below it.
//   alpha           multiplies the opacity of the whole subtree (0..1; nested groups multiply)
//   blocksRaycasts  false: nothing in the subtree is hit by the pointer, so what lies under it is
//   interactable    false: buttons in the subtree do not react
// A disabled group has no effect.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  bool blocksRaycasts = true;
  bool interactable = true;

  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to 0..1

  // What the groups at and above `object` make of it.
  static float EffectiveAlpha(const GameObject& object);
  static bool Interactable(const GameObject& object);
  static bool BlocksRaycasts(const GameObject& object);

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine::ui

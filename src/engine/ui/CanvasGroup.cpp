/*
 * Walks from an object up to the top of its hierarchy and folds the enabled groups it meets into
 * one answer. Alphas are multiplied and flags are and-ed, so a group can only lower what the
 * others allow. Without groups the answers are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (auto* group = t->GetGameObject().GetComponent<CanvasGroup>(); group && group->Enabled())
      visit(*group);
}

}  // namespace

// NaN is caught first because std::clamp would hand it back unchanged.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  // A group of 0.5 inside another of 0.5 gives 0.25.
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
  return alpha;
}

bool CanvasGroup::Interactable(const GameObject& object) {
  bool result = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.interactable; });
  return result;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool result = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.blocksRaycasts; });
  return result;
}

}  // namespace engine::ui

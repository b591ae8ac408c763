/*
 * Finds the graphic's RectTransform, adding one if missing, on waking and on each Rect call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform& Graphic::Rect() const { return RectTransform::Require(GetGameObject()); }

void Graphic::Awake() { RectTransform::Require(GetGameObject()); }

}  // namespace engine::ui

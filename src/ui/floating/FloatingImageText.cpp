/*
 * Fills a floating label with its text and optional icon once the base has started its rise and
 * fade, and each frame runs the text hook after the base's turn towards the camera.
 */
#include "ui/floating/FloatingImageText.h"

#include "engine/core/GameObject.h"

namespace UI::Floating {

void FloatingImageText::Update() {
  FloatingItem::Update();
  UpdateFloatingText();
}

void FloatingImageText::Initialization(const engine::Vector3& startPos, float time,
                                       std::function<void()> onComplete, const std::string& value,
                                       const std::string& sprite) {
  InitFloating(startPos, time, std::move(onComplete));
  if (engine::ui::Text* text = targetTextMesh.Get()) text->text = value;
  engine::ui::Image* icon = targetImage.Get();
  if (!icon) return;
  // Labels are reused, so this must also switch the icon back on after a use without a sprite.
  icon->GetGameObject().SetActive(!sprite.empty());
  if (!sprite.empty()) icon->sprite = sprite;
}

}  // namespace UI::Floating

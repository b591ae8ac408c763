#pragma once
// UI::Floating::FloatingImageText: a floating label with a text and an optional icon.
//   Initialization(startPos, time, onComplete, value, sprite)  InitFloating, then the text takes
//       `value`; an empty sprite deactivates the icon's object, any other activates it and sets it
//   Update  the floating step, then UpdateFloatingText (a per-frame hook; empty here)
// Pool: the container's memory pool of these labels (FloatingImageTextInstaller binds it).
#include <functional>
#include <string>

#include "engine/di/MemoryPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/floating/FloatingItem.h"

namespace UI::Floating {

class FloatingImageText : public FloatingItem {
 public:
  class Pool : public engine::di::MemoryPool<FloatingImageText> {};

  engine::Ref<engine::ui::Text> targetTextMesh;
  engine::Ref<engine::ui::Image> targetImage;

  void Update() override;
  virtual void Initialization(const engine::Vector3& startPos, float time, std::function<void()> onComplete,
                              const std::string& value, const std::string& sprite);
  virtual void UpdateFloatingText() {}
};

}  // namespace UI::Floating

#pragma once
// UI::Floating::FloatingImageTextSpawner: the scene's entry point for floating labels.
// Spawn(position, content, sprite) takes a label from the pool (a new copy of the template when none
// is idle) and floats it from `position` (world) for `time` seconds; at the end it goes back to the
// pool. An empty sprite shows the text alone.
// Injected field: _floatingImageTextPool (FloatingImageTextInstaller binds it). Without it Spawn logs.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "ui/floating/FloatingImageText.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace UI::Floating {

class FloatingImageTextSpawner : public engine::Behaviour {
 public:
  float time = 1.0f;  // seconds: the life of one label

  void Spawn(const engine::Vector3& position, const std::string& content, const std::string& sprite = {});

 private:
  friend void Farebolt::UI::RegisterUiInjectors();
  std::shared_ptr<FloatingImageText::Pool> _floatingImageTextPool;
};

}  // namespace UI::Floating

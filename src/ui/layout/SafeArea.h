#pragma once
// Farebolt::UI::SafeArea: a rectangle over its canvas minus the screen's unsafe edges (a camera
// notch or rounded corners at the top, a home bar at the bottom), for everything anchored to a
// screen edge to sit under it. Every frame it stretches itself over the canvas and insets each side
// by the world's SafeAreaInsets, converted to layout units (only when the screen, the canvas scale or
// the insets changed: a steady frame does nothing and allocates nothing).
#include <optional>

#include "engine/core/Behaviour.h"

namespace Farebolt::UI {

class SafeArea : public engine::Behaviour {
 public:
  void Apply();

 protected:
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  struct Applied {
    int width, height;
    float scale, top, bottom, left, right;
    bool operator==(const Applied&) const = default;
  };
  std::optional<Applied> applied_;
};

}  // namespace Farebolt::UI

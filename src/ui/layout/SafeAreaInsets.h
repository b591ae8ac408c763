#pragma once
// Farebolt::UI::SafeAreaInsets: the screen's unsafe edges in pixels. A phone's platform layer sets
// them (Set); until it does, a screen taller than 2:1 (the phones with a notch and a home bar) is
// given 4% of its height at the top and 2% at the bottom, and any other screen none.
#include <optional>

#include "engine/core/World.h"
#include "engine/pointer/ScreenInfo.h"

namespace Farebolt::UI {

class SafeAreaInsets : public engine::WorldModule {
 public:
  struct Edges {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
  };

  explicit SafeAreaInsets(engine::World&) {}

  void Set(const Edges& edges) { set_ = edges; }
  void Reset() { set_.reset(); }
  Edges For(const engine::ScreenInfo& screen) const;

  static Edges Default(const engine::ScreenInfo& screen);

 private:
  std::optional<Edges> set_;
};

}  // namespace Farebolt::UI

#pragma once
// Farebolt::UI::BoardedMultiplier: the multiplier of the compartment waiting at the platform, as the
// level's multiplier view last heard it, kept where the shared screens (another scene, another
// container) can read it. The view writes it on every arrival and clears it when it goes with its
// level, so a level without a train never reads the last level's value.
#include <optional>

#include "engine/core/World.h"

namespace Farebolt::UI {

class BoardedMultiplier : public engine::WorldModule {
 public:
  struct Value {
    float active = 0.0f;
    float start = 0.0f;
  };

  explicit BoardedMultiplier(engine::World&) {}

  void Set(float active, float start) { value_ = Value{active, start}; }
  void Clear() { value_.reset(); }
  const std::optional<Value>& Get() const { return value_; }

 private:
  std::optional<Value> value_;
};

}  // namespace Farebolt::UI

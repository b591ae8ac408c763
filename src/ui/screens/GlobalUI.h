#pragma once
// Qorvex::GlobalUI: SetFont(font) gives every active text of the loaded scenes that font (by name,
// "" for the default). Nothing calls it by itself.
#include <string_view>

#include "engine/core/Behaviour.h"

namespace Qorvex {

class GlobalUI : public engine::Behaviour {
 public:
  void SetFont(std::string_view fontAsset);
};

}  // namespace Qorvex

#pragma once
// engine::ui::GameEventMessage: a named event that a UI element sends (a button's click event, for
// one), with the object that sent it; empty when the sender is gone or there was none.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {

struct GameEventMessage {
  std::string eventName;
  Ref<GameObject> source;
};

}  // namespace engine::ui

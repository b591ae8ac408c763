#pragma once
// Farebolt::Helper score and popup helpers shared by the gameplay's sensors and the glove holder:
// AddScore adds to the run score (nothing without a StorageManager); FirePopup fires the
// GamePopupSignal every gameplay popup uses: text two units above `position` (opaque white unless a colour is
// given), animation left at MoveUpAndFade (nothing without a bus). Short messages fit the string's inline
// buffer, so a popup allocates nothing.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/signals/SignalBus.h"
#include "framework/signals/LevelSignals.h"
#include "framework/storage/StorageManager.h"

namespace Farebolt::Helper {

inline void AddScore(Qorvex::StorageManager* storage, int points) {
  if (storage) storage->SetCurrentScore(storage->CurrentScore() + points);
}

inline void FirePopup(engine::signals::SignalBus* bus, const engine::Vector3& position,
                      std::string_view message, engine::Color color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f}) {
  if (!bus) return;
  Qorvex::GamePopupSignal popup;
  popup.WorldPosition = position + engine::Vector3(0.0f, 2.0f, 0.0f);
  popup.Message = message;
  popup.TextColor = color;
  bus->Fire(popup);
}

}  // namespace Farebolt::Helper

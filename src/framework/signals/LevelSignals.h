#pragma once
// The level records: what the level framework, the gameplay and the screens announce to each other
// on the signal bus. Each is a plain record: the firer makes a fresh one per fire, sets what it
// knows and leaves the rest at zero (0, false, empty, the zero vector, the first enumerator).
// Records without fields are pure notifications.
//
// GameInstaller declares all fifteen in the order below. The six level-flow records expect a
// subscriber (a fire that finds none is reported by the bus); the display and overlay records do not.
//
// This header holds the whole catalogue of level records on purpose: they are read together, and
// each is a handful of fields with no behaviour.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "framework/signals/GestureType.h"
#include "framework/signals/PopupAnimation.h"

namespace Qorvex {

// Holds nothing; kept as the name under which the level records are known.
class LevelSignals {};

// ---- level flow (subscriber required) ----
// The level scene's manager has been created; the state is WaitingToStart.
struct LevelLoadSignal {};
// The player started the level (first press, start button).
struct LevelStartSignal {};
struct LevelCompleteSignal {};
struct LevelFailSignal {};
// Move on to the next level (win screen); the level loader answers.
struct LevelLoadNextSignal {};
// Play the same level again (retry, instant restart); the level manager reloads the active scene.
struct LevelLoadSameSignal {};

// ---- progress, score and currency (no required subscriber) ----
// Fraction 0..1 of the level path covered: an absolute value, not an increment.
struct ProgressUpdateSignal {
  float Progress = 0.0f;
};
struct GameMessageSignal {
  std::string Message;
  engine::Color TextColor{0.0f, 0.0f, 0.0f, 0.0f};
};
struct GamePopupSignal {
  engine::Vector3 WorldPosition{0.0f, 0.0f, 0.0f};
  std::string Message;
  engine::Color TextColor{0.0f, 0.0f, 0.0f, 0.0f};
  Qorvex::PopupAnimation PopupAnimation = Qorvex::PopupAnimation::MoveUpAndFade;
};
// The values are read from the StorageManager by whoever listens.
struct ScoreUpdateSignal {};
struct CurrencyUpdateSignal {};
struct EntityUpdateSignal {};
struct GameGestureSignal {
  Qorvex::GestureType GestureType = Qorvex::GestureType::None;
  engine::Vector3 ScreenPosition{0.0f, 0.0f, 0.0f};  // pixels of the pointer
};
struct CurrencyAddPopupSignal {
  engine::Vector3 WorldPosition{0.0f, 0.0f, 0.0f};
  int CurrencyValue = 0;
};
struct CrossedWinSignal {};

}  // namespace Qorvex

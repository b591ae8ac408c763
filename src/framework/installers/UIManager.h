#pragma once
// Qorvex::UIManager: brings up the main canvas. Before its first frame, when visualSettings.loadUI
// is on, it makes one copy of mainCanvas in its own scene, through that scene's container so the
// canvas's components are injected before they awake. Without a mainCanvas it logs a warning and
// makes nothing. Injected through Construct.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "framework/settings/GameSettings.h"

namespace Qorvex {

class UIManager : public engine::Behaviour {
 public:
  std::shared_ptr<const engine::Template> mainCanvas;

  void Construct(const GameSettings& gameSettings) { _gameSettings = &gameSettings; }
  void Start() override;

 private:
  const GameSettings* _gameSettings = nullptr;
};

}  // namespace Qorvex

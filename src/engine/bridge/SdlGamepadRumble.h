#pragma once
// engine::bridge::SdlGamepadRumble: the first connected game controller, through SDL's rumble.
// It starts SDL's game-controller subsystem itself (no window needed) and picks up a controller
// plugged in later at the next Connected() call. Both motors get the same strength. With no
// controller, or where SDL cannot start, it is never connected and does nothing.
#include "engine/bridge/RumbleDevice.h"

struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name for the type

namespace engine::bridge {

class SdlGamepadRumble final : public RumbleDevice {
 public:
  SdlGamepadRumble();
  ~SdlGamepadRumble() override;
  SdlGamepadRumble(const SdlGamepadRumble&) = delete;
  SdlGamepadRumble& operator=(const SdlGamepadRumble&) = delete;

  bool Connected() override;
  void Rumble(float strength, int milliseconds) override;
  void Stop() override;

 private:
  void OpenFirstController();

  bool started_ = false;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine::bridge

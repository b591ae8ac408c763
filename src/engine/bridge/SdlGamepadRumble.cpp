/*
 * Keeps one SDL controller open and sends rumble to it. Rumble and Stop both go through Connected,
 * which looks for another controller when the current one is missing or detached.
 */
#include "engine/bridge/SdlGamepadRumble.h"

#include <SDL.h>

#include <algorithm>

namespace engine::bridge {

SdlGamepadRumble::SdlGamepadRumble() { started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

SdlGamepadRumble::~SdlGamepadRumble() {
  // The controller is closed while its subsystem is still running, and the quit balances only an
  // init that succeeded.
  if (controller_) SDL_GameControllerClose(controller_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepadRumble::OpenFirstController() {
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return;
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  SDL_GameControllerUpdate();  // notices controllers plugged in since the last look
  // Joysticks that SDL does not know as game controllers are skipped, and a failed open leaves
  // null, so the search goes on.
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

bool SdlGamepadRumble::Connected() {
  if (!started_) return false;
  OpenFirstController();
  return controller_ != nullptr;
}

void SdlGamepadRumble::Rumble(float strength, int milliseconds) {
  if (!Connected()) return;
  // Clamped first, because converting an out-of-range float to Uint16 is undefined. A strength of
  // 0.5 gives 32767.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  SDL_GameControllerRumble(controller_, level, level, static_cast<Uint32>(std::max(milliseconds, 0)));
}

void SdlGamepadRumble::Stop() {
  if (Connected()) SDL_GameControllerRumble(controller_, 0, 0, 0);
}

}  // namespace engine::bridge

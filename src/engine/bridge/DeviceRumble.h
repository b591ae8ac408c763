#pragma once
// engine::bridge::MakeDeviceRumble(): what shakes in the player's hands on this platform: the first
// SDL game controller on the desktop (SdlGamepadRumble), the phone's vibrator through the page's
// navigator.vibrate in the browser (web/BrowserVibrator).
#include <memory>

#include "engine/bridge/RumbleDevice.h"

namespace engine::bridge {

std::shared_ptr<RumbleDevice> MakeDeviceRumble();

}  // namespace engine::bridge

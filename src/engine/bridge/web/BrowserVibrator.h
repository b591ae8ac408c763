#pragma once
// engine::bridge::BrowserVibrator: the phone's vibrator through the page's navigator.vibrate. It is
// connected where the browser has the call (phones' Chrome and Firefox; not Safari, not desktops
// without a vibrator, not node), and does nothing elsewhere. The browser can only switch the motor
// on and off: any strength above 0 vibrates for the whole time, 0 does nothing. Whether the player
// wants haptics at all is the game's setting, checked before this is reached.
#include "engine/bridge/RumbleDevice.h"

namespace engine::bridge {

class BrowserVibrator final : public RumbleDevice {
 public:
  bool Connected() override;
  void Rumble(float strength, int milliseconds) override;
  void Stop() override;
};

}  // namespace engine::bridge

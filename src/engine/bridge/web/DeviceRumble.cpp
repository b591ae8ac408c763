// The browser's rumble: the phone's vibrator.
#include "engine/bridge/DeviceRumble.h"

#include "engine/bridge/web/BrowserVibrator.h"

namespace engine::bridge {

std::shared_ptr<RumbleDevice> MakeDeviceRumble() { return std::make_shared<BrowserVibrator>(); }

}  // namespace engine::bridge

/*
 * Each call builds a separate SDL gamepad rumble for its caller.
 */
#include "engine/bridge/DeviceRumble.h"

#include "engine/bridge/SdlGamepadRumble.h"

namespace engine::bridge {

std::shared_ptr<RumbleDevice> MakeDeviceRumble() { return std::make_shared<SdlGamepadRumble>(); }

}  // namespace engine::bridge

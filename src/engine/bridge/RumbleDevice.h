#pragma once
// engine::bridge::RumbleDevice: something that can shake in the player's hands, standing in for a
// phone's vibrator on the desktop (SdlGamepadRumble). Strength is 0..1.
namespace engine::bridge {

class RumbleDevice {
 public:
  virtual ~RumbleDevice() = default;
  virtual bool Connected() = 0;
  virtual void Rumble(float strength, int milliseconds) = 0;
  virtual void Stop() = 0;
};

}  // namespace engine::bridge

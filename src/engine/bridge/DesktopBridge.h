#pragma once
// engine::bridge::DesktopBridge: registers the desktop's stand-ins for the phone's Java classes:
// HapticActivityStandIn and ScreenPropertiesActivityStandIn (see their headers for what they
// answer). Headless runs register them too, without a gamepad, so the same game code runs.
//   JavaBridge bridge;
//   DesktopBridge::Register(bridge, world.Module<Input>(), {.window = window});
//   JavaBridgeScope scope(bridge);
#include <memory>

#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/RumbleDevice.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/ScreenInfo.h"

struct SDL_Window;

namespace engine::bridge {

struct DesktopBridgeOptions {
  // What vibrates; when null and `gamepad` is on, the device's own (MakeDeviceRumble: the first SDL
  // game controller, or the browser's navigator.vibrate).
  std::shared_ptr<RumbleDevice> rumble;
  bool gamepad = true;
  // Answer "supported" to the haptics even with nothing to rumble.
  bool reportHapticSupport = false;
  // When set, the screen is this window's (drawable size, its display's dpi); otherwise the input
  // module's screen.
  SDL_Window* window = nullptr;
};

class DesktopBridge {
 public:
  // The two stand-ins, registered under their class names. Keeps a reference to `input` (for the
  // screen), which must outlive the bridge's use.
  static void Register(JavaBridge& bridge, const Input& input, const DesktopBridgeOptions& options = {});
  // The window's size in pixels and its display's dpi (WindowDpi); `fallback`'s dpi when none is known.
  static ScreenInfo ScreenOfWindow(SDL_Window* window, const ScreenInfo& fallback);
};

}  // namespace engine::bridge

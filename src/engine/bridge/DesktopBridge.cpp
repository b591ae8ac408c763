#include "engine/bridge/DesktopBridge.h"

#include <SDL.h>

#include "engine/bridge/DeviceRumble.h"
#include "engine/bridge/HapticActivityStandIn.h"
#include "engine/bridge/ScreenPropertiesActivityStandIn.h"
#include "engine/pointer/WindowDpi.h"

namespace engine::bridge {

void DesktopBridge::Register(JavaBridge& bridge, const Input& input, const DesktopBridgeOptions& options) {
  std::shared_ptr<RumbleDevice> rumble = options.rumble;
  if (!rumble && options.gamepad) rumble = MakeDeviceRumble();
  bridge.Register(std::string(HapticActivityStandIn::kClassName),
                  std::make_shared<HapticActivityStandIn>(std::move(rumble), options.reportHapticSupport));

  std::function<ScreenInfo()> screen = [&input] { return input.Screen(); };
  if (SDL_Window* window = options.window)
    screen = [window, &input] { return ScreenOfWindow(window, input.Screen()); };
  bridge.Register(std::string(ScreenPropertiesActivityStandIn::kClassName),
                  std::make_shared<ScreenPropertiesActivityStandIn>(std::move(screen)));
}

ScreenInfo DesktopBridge::ScreenOfWindow(SDL_Window* window, const ScreenInfo& fallback) {
  ScreenInfo screen = fallback;
  // Only width and height are overwritten, so the fallback's dpi survives when WindowDpi has no
  // answer.
  SDL_GetWindowSizeInPixels(window, &screen.width, &screen.height);
  if (const std::optional<float> dpi = WindowDpi(window)) screen.dpi = *dpi;
  return screen;
}

}  // namespace engine::bridge

/*
 * Builds the desktop implementations of the phone's Java classes from the options and registers
 * them with a bridge. The screen is handed over as a function, so it is read when asked for, not
 * at registration.
 */
#include "engine/bridge/DesktopBridge.h"

#include <SDL.h>

#include "engine/bridge/HapticActivityStandIn.h"
#include "engine/bridge/ScreenPropertiesActivityStandIn.h"
#include "engine/bridge/SdlGamepadRumble.h"

namespace engine::bridge {

void DesktopBridge::Register(JavaBridge& bridge, const Input& input, const DesktopBridgeOptions& options) {
  std::shared_ptr<RumbleDevice> rumble = options.rumble;
  // A device given in the options wins over the gamepad; with neither, rumble stays null.
  if (!rumble && options.gamepad) rumble = std::make_shared<SdlGamepadRumble>();
  bridge.Register(std::string(HapticActivityStandIn::kClassName),
                  std::make_shared<HapticActivityStandIn>(std::move(rumble), options.reportHapticSupport));

  std::function<ScreenInfo()> screen = [&input] { return input.Screen(); };
  if (SDL_Window* window = options.window)
    screen = [window, &input] { return ScreenOfWindow(window, input.Screen()); };
  bridge.Register(std::string(ScreenPropertiesActivityStandIn::kClassName),
                  std::make_shared<ScreenPropertiesActivityStandIn>(std::move(screen)));
}

ScreenInfo DesktopBridge::ScreenOfWindow(SDL_Window* window, const ScreenInfo& fallback) {
  // Starting from the fallback keeps its dpi when the display index is negative, the query fails
  // or the answer is not positive.
  ScreenInfo screen = fallback;
  SDL_GetWindowSizeInPixels(window, &screen.width, &screen.height);
  float dpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) screen.dpi = dpi;
  return screen;
}

}  // namespace engine::bridge

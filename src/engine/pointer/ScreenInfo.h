#pragma once
// engine::ScreenInfo: the size of the screen (or window) in pixels, and its density in dots per inch.
// Headless runs use a portrait phone screen so that screen-relative rules behave as on a device.
namespace engine {

struct ScreenInfo {
  int width = 1080;
  int height = 1920;
  float dpi = 420.0f;

  bool operator==(const ScreenInfo&) const = default;
};

}  // namespace engine

#pragma once
// engine::bridge::ScreenPropertiesActivityStandIn: the desktop's
// "com.tervalo.tervalonative.ScreenPropertiesActivity":
//   static Instance()              the one activity object, the same every time
//   float getScreenScaleFactor()   the display's density: dots per inch / 160
//   int getScreenWidth()           the screen's width in pixels
//   int getScreenHeight()          the screen's height in pixels
// The screen comes from a query made at each call (the input module's screen, or the SDL window:
// DesktopBridge.h), so a resized window answers its new size. Calls are recorded like the haptic
// stand-in's.
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/bridge/JavaCall.h"
#include "engine/bridge/JavaClassImplementation.h"
#include "engine/pointer/ScreenInfo.h"

namespace engine::bridge {

class ScreenPropertiesActivityStandIn final : public JavaClassImplementation {
 public:
  static constexpr std::string_view kClassName = "com.tervalo.tervalonative.ScreenPropertiesActivity";
  // The density at which one density-independent pixel is one pixel.
  static constexpr float kBaselineDpi = 160.0f;

  explicit ScreenPropertiesActivityStandIn(std::function<ScreenInfo()> screen);

  std::optional<JavaValue> CallStatic(std::string_view method, std::span<const JavaArg> args) override;
  const std::vector<JavaCall>& Calls() const;

 private:
  class Activity;
  std::shared_ptr<Activity> activity_;
};

}  // namespace engine::bridge

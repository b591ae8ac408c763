#pragma once
// engine::bridge::HapticActivityStandIn: the desktop's "com.tervalo.tervalonative.HapticActivity".
// It offers what the phone's class offers, and nothing more:
//   static Instance()                  the one activity object, the same every time
//   boolean hapticSupported()          a rumble device is connected, or the reportSupported setting
//   void vibrate(int ms, int amplitude) rumbles at amplitude / 255 for ms milliseconds
//   void hapticCancel()                stops the rumble
// Every call (the static one included) is recorded with its arguments, in order, for tests.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/bridge/JavaCall.h"
#include "engine/bridge/JavaClassImplementation.h"
#include "engine/bridge/RumbleDevice.h"

namespace engine::bridge {

class HapticActivityStandIn final : public JavaClassImplementation {
 public:
  static constexpr std::string_view kClassName = "com.tervalo.tervalonative.HapticActivity";

  // `rumble` may be null: then nothing shakes and support comes from the setting alone.
  HapticActivityStandIn(std::shared_ptr<RumbleDevice> rumble, bool reportSupported);

  std::optional<JavaValue> CallStatic(std::string_view method, std::span<const JavaArg> args) override;

  // Report support even with no rumble device (to exercise the haptics paths on a desktop).
  void SetReportSupported(bool reportSupported);
  const std::vector<JavaCall>& Calls() const;

 private:
  class Activity;
  std::shared_ptr<Activity> activity_;
};

}  // namespace engine::bridge

/*
 * Answers the haptics class's calls on the desktop. The static Instance call hands out one shared
 * Activity; calls on that object are matched in its method table and drive the rumble device.
 * Static and instance calls go into the same list, which keeps their relative order.
 */
#include "engine/bridge/HapticActivityStandIn.h"

#include "engine/bridge/JavaInstance.h"
#include "engine/bridge/JavaMethodTable.h"

namespace engine::bridge {

// The activity object: owns the records, so that they stay readable through any handle to it.
class HapticActivityStandIn::Activity final : public JavaInstance {
 public:
  // The table's bodies capture this, so they are valid only for this object at this address; a
  // copied or moved Activity would carry bodies pointing at the old one.
  Activity(std::shared_ptr<RumbleDevice> rumble, bool reportSupported)
      : rumble_(std::move(rumble)), reportSupported_(reportSupported) {
    methods_.Add("hapticSupported", {}, [this](auto) { return JavaValue(Supported()); });
    methods_.Add("vibrate", {JavaType::Int, JavaType::Int}, [this](std::span<const JavaArg> a) {
      // The table runs this body only for two Int arguments, so both gets find an int.
      Vibrate(std::get<int>(a[0]), std::get<int>(a[1]));
      return JavaValue();
    });
    methods_.Add("hapticCancel", {}, [this](auto) {
      if (rumble_) rumble_->Stop();
      return JavaValue();
    });
  }

  std::optional<JavaValue> Call(std::string_view method, std::span<const JavaArg> args) override {
    // Recording comes before matching, so a call that finds no method is listed too.
    Record(method, args, false);
    return methods_.Invoke(method, args);
  }

  void Record(std::string_view method, std::span<const JavaArg> args, bool isStatic) {
    calls_.push_back({std::string(kClassName), std::string(method), {args.begin(), args.end()}, isStatic});
  }

  bool Supported() const { return reportSupported_ || (rumble_ && rumble_->Connected()); }
  void Vibrate(int milliseconds, int amplitude) {
    // Amplitude 255 gives strength 1.0 and 51 gives 0.2.
    if (rumble_) rumble_->Rumble(static_cast<float>(amplitude) / 255.0f, milliseconds);
  }

  std::shared_ptr<RumbleDevice> rumble_;
  bool reportSupported_;
  JavaMethodTable methods_;
  std::vector<JavaCall> calls_;
};

HapticActivityStandIn::HapticActivityStandIn(std::shared_ptr<RumbleDevice> rumble, bool reportSupported)
    : activity_(std::make_shared<Activity>(std::move(rumble), reportSupported)) {}

std::optional<JavaValue> HapticActivityStandIn::CallStatic(std::string_view method,
                                                           std::span<const JavaArg> args) {
  activity_->Record(method, args, true);
  // Instance with arguments falls through to nullopt, as any other name does.
  if (method == "Instance" && args.empty()) return JavaValue(std::shared_ptr<JavaInstance>(activity_));
  return std::nullopt;
}

void HapticActivityStandIn::SetReportSupported(bool reportSupported) {
  activity_->reportSupported_ = reportSupported;
}

const std::vector<JavaCall>& HapticActivityStandIn::Calls() const { return activity_->calls_; }

}  // namespace engine::bridge

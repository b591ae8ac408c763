/*
 * Answers screen queries by running the supplied function again for each getter. Control enters
 * through the static Instance call, which hands out the shared activity; instance calls then reach
 * that object and are looked up in its method table. Both kinds of call go into one list, in the
 * order they were made.
 */
#include "engine/bridge/ScreenPropertiesActivityStandIn.h"

#include <stdexcept>

#include "engine/bridge/JavaInstance.h"
#include "engine/bridge/JavaMethodTable.h"

namespace engine::bridge {

class ScreenPropertiesActivityStandIn::Activity final : public JavaInstance {
 public:
  // The table entries capture this, so the object must stay at one address; it is built in place
  // by make_shared. A screen of 320 dpi gives a scale factor of 320 / 160 = 2.0.
  explicit Activity(std::function<ScreenInfo()> screen) : screen_(std::move(screen)) {
    methods_.Add("getScreenScaleFactor", {},
                 [this](auto) { return JavaValue(screen_().dpi / kBaselineDpi); });
    methods_.Add("getScreenWidth", {}, [this](auto) { return JavaValue(screen_().width); });
    methods_.Add("getScreenHeight", {}, [this](auto) { return JavaValue(screen_().height); });
  }

  std::optional<JavaValue> Call(std::string_view method, std::span<const JavaArg> args) override {
    // Recorded before the lookup, so a call the table does not answer is still in the list.
    Record(method, args, false);
    return methods_.Invoke(method, args);
  }

  void Record(std::string_view method, std::span<const JavaArg> args, bool isStatic) {
    calls_.push_back({std::string(kClassName), std::string(method), {args.begin(), args.end()}, isStatic});
  }

  std::function<ScreenInfo()> screen_;
  JavaMethodTable methods_;
  std::vector<JavaCall> calls_;
};

ScreenPropertiesActivityStandIn::ScreenPropertiesActivityStandIn(std::function<ScreenInfo()> screen) {
  // An empty std::function would otherwise throw std::bad_function_call later, at the first
  // getter.
  if (!screen)
    throw std::logic_error("ScreenPropertiesActivityStandIn needs a screen query (see DesktopBridge.h)");
  activity_ = std::make_shared<Activity>(std::move(screen));
}

std::optional<JavaValue> ScreenPropertiesActivityStandIn::CallStatic(std::string_view method,
                                                                     std::span<const JavaArg> args) {
  activity_->Record(method, args, true);
  if (method == "Instance" && args.empty()) return JavaValue(std::shared_ptr<JavaInstance>(activity_));
  return std::nullopt;
}

// This is the live list, not a snapshot: later calls append to it and can invalidate iterators
// into it.
const std::vector<JavaCall>& ScreenPropertiesActivityStandIn::Calls() const { return activity_->calls_; }

}  // namespace engine::bridge

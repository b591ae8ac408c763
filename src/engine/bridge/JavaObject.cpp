/*
 * Turns bridge results into object handles and finds the bridge a call goes through. New without
 * an explicit bridge asks RequireInstalled, later calls use the bridge the handle remembers, and
 * CallObject passes its result to FromValue.
 */
#include "engine/bridge/JavaObject.h"

#include "engine/bridge/BridgeError.h"

namespace engine::bridge {

JavaObject JavaObject::FromValue(JavaBridge& bridge, std::string_view className, std::string_view method,
                                 JavaValue&& value) {
  // Must run before std::get. A null object still holds the Object alternative and passes, while a
  // void result is refused.
  detail::CheckResult(value, JavaType::Object, className, method);
  return JavaObject(bridge, std::string(className),
                    std::get<std::shared_ptr<JavaInstance>>(std::move(value)));
}

JavaBridge& JavaObject::RequireInstalled(std::string_view className, std::string_view method) {
  if (JavaBridge* bridge = JavaBridge::Installed()) return *bridge;
  throw BridgeError(std::string(className), std::string(method),
                    "Java bridge: none installed (calling " + std::string(className) + "." +
                        std::string(method) + "); install one with JavaBridgeScope or pass a JavaBridge");
}

JavaBridge& JavaObject::Bridge(std::string_view method) const {
  // A handle made from a null result has a bridge but no instance, so the bridge alone proves
  // nothing; callers dereference the instance next.
  if (instance_ && bridge_) return *bridge_;
  throw BridgeError(className_, std::string(method),
                    "Java bridge: calling " + std::string(method) + " on a null object" +
                        (className_.empty() ? std::string() : " of class " + className_));
}

}  // namespace engine::bridge

#pragma once
// Tervalo::Native::JavaActivity: a Java class of the phone's native side and its one activity
// object, the object its static method "Instance" returns. The object is fetched on first use and
// kept; the native classes keep their JavaActivity in a static, for the life of the program, as
// the phone's code does.
//
// One refinement over "fetch once": the object is fetched again when another bridge has been
// installed since (JavaBridge::Id differs). On a phone the bridge is installed once, so this is
// fetch-once; in tests, where each test installs its own bridge, a kept object would otherwise
// belong to a bridge that is gone.
//
// Errors are the bridge's (BridgeError): no bridge installed, class not registered, no "Instance".
// A failed fetch keeps nothing, so the next use tries again. Main thread only.
#include <cstdint>
#include <string>

#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JavaObject.h"

namespace Tervalo::Native {

class JavaActivity {
 public:
  explicit JavaActivity(std::string className) : class_(std::move(className)) {}

  const engine::bridge::JavaClass& Class() const { return class_; }
  const engine::bridge::JavaObject& Instance();

 private:
  engine::bridge::JavaClass class_;
  engine::bridge::JavaObject instance_;
  std::uint64_t bridgeId_ = 0;
};

}  // namespace Tervalo::Native

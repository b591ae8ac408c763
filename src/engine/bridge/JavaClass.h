#pragma once
// engine::bridge::JavaClass: the callers' handle to a Java class by its fully qualified name, for
// static calls. Made without a bridge it goes through the installed one (JavaBridge::Installed),
// looked up at each call, so a handle kept in a static outlives a test's bridge harmlessly.
// The class itself is looked up at each call too: an unknown class is reported (BridgeError, naming
// class and method) by the first call, as on a phone.
//   JavaClass cls("com.example.Activity");
//   JavaObject instance = cls.CallStaticObject("Instance");
//   int n = cls.CallStatic<int>("count");
#include <string>
#include <string_view>

#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaObject.h"
#include "engine/bridge/detail/JavaConvert.h"

namespace engine::bridge {

class JavaClass {
 public:
  explicit JavaClass(std::string className) : className_(std::move(className)) {}
  JavaClass(JavaBridge& bridge, std::string className) : bridge_(&bridge), className_(std::move(className)) {}

  template <class R = void, class... A>
  R CallStatic(std::string_view method, const A&... args) const {
    const auto packed = detail::ToArgs(args...);
    return detail::As<R>(Bridge(method).CallStatic(className_, method, packed), className_, method);
  }
  template <class... A>
  JavaObject CallStaticObject(std::string_view method, const A&... args) const {
    const auto packed = detail::ToArgs(args...);
    JavaBridge& bridge = Bridge(method);
    return JavaObject::FromValue(bridge, className_, method, bridge.CallStatic(className_, method, packed));
  }
  template <class... A>
  JavaObject New(const A&... args) const {
    return JavaObject::New(Bridge("<init>"), className_, args...);
  }

  const std::string& Name() const { return className_; }

 private:
  JavaBridge& Bridge(std::string_view method) const {
    return bridge_ ? *bridge_ : JavaObject::RequireInstalled(className_, method);
  }

  JavaBridge* bridge_ = nullptr;
  std::string className_;
};

}  // namespace engine::bridge

#pragma once
// engine::bridge::JavaObject: the callers' handle to one Java object, made by a constructor
// (New) or returned by a static factory (JavaClass::CallStaticObject). Copies share the object.
//   auto activity = JavaClass("com.example.Activity").CallStaticObject("Instance");
//   bool ok = activity.Call<bool>("isReady");
//   activity.Call("vibrate", 40, 120);
// Calls take int, float, bool and string arguments; results are void (the default), int, float,
// bool or std::string, or an object (CallObject). Errors: BridgeError (see JavaBridge.h); calling
// through an empty handle is one too.
#include <memory>
#include <string>
#include <string_view>

#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/detail/JavaConvert.h"

namespace engine::bridge {

class JavaObject {
 public:
  JavaObject() = default;
  JavaObject(JavaBridge& bridge, std::string className, std::shared_ptr<JavaInstance> instance)
      : bridge_(&bridge), className_(std::move(className)), instance_(std::move(instance)) {}

  // A new object of `className` through `bridge` (or the installed bridge).
  template <class... A>
  static JavaObject New(JavaBridge& bridge, std::string className, const A&... args) {
    const auto packed = detail::ToArgs(args...);
    auto instance = bridge.Construct(className, packed);
    return JavaObject(bridge, std::move(className), std::move(instance));
  }
  template <class... A>
  static JavaObject New(std::string className, const A&... args) {
    return New(RequireInstalled(className, "<init>"), std::move(className), args...);
  }

  template <class R = void, class... A>
  R Call(std::string_view method, const A&... args) const {
    const auto packed = detail::ToArgs(args...);
    return detail::As<R>(Bridge(method).CallInstance(className_, *instance_, method, packed), className_,
                         method);
  }
  template <class... A>
  JavaObject CallObject(std::string_view method, const A&... args) const {
    const auto packed = detail::ToArgs(args...);
    return FromValue(Bridge(method), className_, method,
                     Bridge(method).CallInstance(className_, *instance_, method, packed));
  }

  bool IsNull() const { return instance_ == nullptr; }
  explicit operator bool() const { return !IsNull(); }
  const std::string& ClassName() const { return className_; }
  JavaInstance* Instance() const { return instance_.get(); }

  // An object result as a handle (of `className`, the class that returned it); throws BridgeError
  // for any other kind of result. A null object gives an empty handle.
  static JavaObject FromValue(JavaBridge& bridge, std::string_view className, std::string_view method,
                              JavaValue&& value);
  static JavaBridge& RequireInstalled(std::string_view className, std::string_view method);

 private:
  // The bridge of this object; throws BridgeError when the handle is empty.
  JavaBridge& Bridge(std::string_view method) const;

  JavaBridge* bridge_ = nullptr;
  std::string className_;
  std::shared_ptr<JavaInstance> instance_;
};

}  // namespace engine::bridge

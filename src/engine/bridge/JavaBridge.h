#pragma once
// engine::bridge::JavaBridge: the platform's Java bridge as this runtime offers it. Classes are
// implementations registered by fully qualified name; JavaClass and JavaObject (the callers' side)
// reach them through a bridge. On the desktop the registered classes are C++ stand-ins
// (DesktopBridge.h); a phone port registers classes that call into the JVM.
//
// What it promises:
// - A call to a class that is not registered, or to a method (or constructor) that the class or
//   object does not have for those argument types, throws BridgeError naming class and method.
// - With recording on, every call that reaches an implementation is appended to Calls() first, in
//   call order (tests read them; a headless run turns it on).
// - Installed(): the bridge of this process, the one JavaClass(name) uses. Java classes are global
//   on a phone, and the code that calls them holds its class handles in statics; installing a
//   bridge (JavaBridgeScope) stands in for the JVM being there.
// - Id(): a number of this bridge that no other bridge of the process gets, even one made later at the
//   same address. Code that keeps a Java object in a static (as phone code does) compares it with
//   the installed bridge's to tell that a test put a new bridge in place and fetch the object again.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bridge/JavaCall.h"
#include "engine/bridge/JavaClassImplementation.h"

namespace engine::bridge {

class JavaBridge {
 public:
  JavaBridge();
  JavaBridge(const JavaBridge&) = delete;
  JavaBridge& operator=(const JavaBridge&) = delete;

  // Throws std::logic_error when the name is taken (Unregister it first to replace it).
  void Register(std::string className, std::shared_ptr<JavaClassImplementation> implementation);
  void Unregister(std::string_view className);
  JavaClassImplementation* FindClass(std::string_view className) const;
  // The registered implementation as its concrete type, or nullptr (tests reach stand-ins so).
  template <class T>
  T* FindClassAs(std::string_view className) const {
    return dynamic_cast<T*>(FindClass(className));
  }

  JavaValue CallStatic(std::string_view className, std::string_view method, std::span<const JavaArg> args);
  std::shared_ptr<JavaInstance> Construct(std::string_view className, std::span<const JavaArg> args);
  JavaValue CallInstance(std::string_view className, JavaInstance& instance, std::string_view method,
                         std::span<const JavaArg> args);

  std::uint64_t Id() const { return id_; }

  void SetRecording(bool recording) { recording_ = recording; }
  const std::vector<JavaCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // The bridge JavaClass(name) and JavaObject::New(name, ...) use; nullptr when none is installed.
  static JavaBridge* Installed();
  static void Install(JavaBridge* bridge);

 private:
  JavaClassImplementation& Require(std::string_view className, std::string_view method) const;
  void Record(std::string_view className, std::string_view method, std::span<const JavaArg> args,
              bool isStatic);

  std::map<std::string, std::shared_ptr<JavaClassImplementation>, std::less<>> classes_;
  std::uint64_t id_;
  std::vector<JavaCall> calls_;
  bool recording_ = false;
};

}  // namespace engine::bridge

/*
 * Routes calls by class name to registered implementations. Static calls and constructions find
 * the class, record the call if recording is on, run it, and turn an empty answer into a
 * BridgeError. Instance calls already hold their object and skip the lookup. The installed bridge
 * and the id counter are shared by the whole process without a lock.
 */
#include "engine/bridge/JavaBridge.h"

#include <stdexcept>

#include "engine/bridge/BridgeError.h"

namespace engine::bridge {
namespace {

// Not owned: a bridge has to stay alive for as long as it is installed.
JavaBridge* installed = nullptr;
std::uint64_t lastBridgeId = 0;

std::string Qualified(std::string_view className, std::string_view method) {
  return std::string(className) + "." + std::string(method);
}

}  // namespace

// Incrementing first makes 1 the first id, so 0 never names a bridge.
JavaBridge::JavaBridge() : id_(++lastBridgeId) {}

JavaBridge* JavaBridge::Installed() { return installed; }
void JavaBridge::Install(JavaBridge* bridge) { installed = bridge; }

void JavaBridge::Register(std::string className, std::shared_ptr<JavaClassImplementation> implementation) {
  if (!implementation)
    throw std::logic_error("JavaBridge::Register(\"" + className + "\") needs an implementation");
  if (classes_.contains(className))
    throw std::logic_error("JavaBridge::Register: \"" + className +
                           "\" is registered already; Unregister it first to replace it");
  classes_.emplace(std::move(className), std::move(implementation));
}

void JavaBridge::Unregister(std::string_view className) {
  // The map's transparent comparison lets find take a string_view without building a string. An
  // unknown name is ignored.
  if (auto it = classes_.find(className); it != classes_.end()) classes_.erase(it);
}

JavaClassImplementation* JavaBridge::FindClass(std::string_view className) const {
  auto it = classes_.find(className);
  // The pointer is borrowed; the map shares ownership, so Unregister may destroy what it points
  // to.
  return it == classes_.end() ? nullptr : it->second.get();
}

JavaClassImplementation& JavaBridge::Require(std::string_view className, std::string_view method) const {
  JavaClassImplementation* found = FindClass(className);
  if (!found)
    throw BridgeError(
        std::string(className), std::string(method),
        "Java bridge: class not found: " + std::string(className) + " (calling " + std::string(method) + ")");
  return *found;
}

void JavaBridge::Record(std::string_view className, std::string_view method, std::span<const JavaArg> args,
                        bool isStatic) {
  if (!recording_) return;
  calls_.push_back({std::string(className), std::string(method), {args.begin(), args.end()}, isStatic});
}

JavaValue JavaBridge::CallStatic(std::string_view className, std::string_view method,
                                 std::span<const JavaArg> args) {
  JavaClassImplementation& cls = Require(className, method);
  // The order matters: an unknown class has already thrown and leaves no record, while a missing
  // method does leave one. Calls made from inside the implementation are listed after this one.
  Record(className, method, args, true);
  std::optional<JavaValue> result = cls.CallStatic(method, args);
  if (!result)
    throw BridgeError(
        std::string(className), std::string(method),
        "Java bridge: no static method " + Qualified(className, method) + DescribeArguments(args));
  return std::move(*result);
}

std::shared_ptr<JavaInstance> JavaBridge::Construct(std::string_view className,
                                                    std::span<const JavaArg> args) {
  JavaClassImplementation& cls = Require(className, "<init>");
  Record(className, "<init>", args, false);
  std::optional<std::shared_ptr<JavaInstance>> made = cls.Construct(args);
  // A missing constructor and a null object are reported alike, so callers never receive null.
  if (!made || !*made)
    throw BridgeError(
        std::string(className), "<init>",
        "Java bridge: no constructor " + Qualified(className, "<init>") + DescribeArguments(args));
  return std::move(*made);
}

// The class name serves only the record and the error message; the instance itself decides what
// runs, even if its class has since been unregistered.
JavaValue JavaBridge::CallInstance(std::string_view className, JavaInstance& instance,
                                   std::string_view method, std::span<const JavaArg> args) {
  Record(className, method, args, false);
  std::optional<JavaValue> result = instance.Call(method, args);
  if (!result)
    throw BridgeError(std::string(className), std::string(method),
                      "Java bridge: no method " + Qualified(className, method) + DescribeArguments(args));
  return std::move(*result);
}

}  // namespace engine::bridge

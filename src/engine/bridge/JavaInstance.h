#pragma once
// engine::bridge::JavaInstance: the implementation side of one Java object. Call answers nullopt
// when the object has no method of that name taking arguments of those types; the bridge turns
// that into a BridgeError naming class and method, so implementations never build messages.
#include <optional>
#include <span>
#include <string_view>

#include "engine/bridge/JavaValue.h"

namespace engine::bridge {

class JavaInstance {
 public:
  virtual ~JavaInstance() = default;
  virtual std::optional<JavaValue> Call(std::string_view method, std::span<const JavaArg> args) = 0;
};

}  // namespace engine::bridge

#pragma once
// engine::bridge::JavaClassImplementation: the implementation side of one Java class, registered
// with a JavaBridge under its fully qualified name. Both operations answer nullopt when there is no
// such static method or constructor for those argument types (see JavaInstance).
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/bridge/JavaInstance.h"
#include "engine/bridge/JavaValue.h"

namespace engine::bridge {

class JavaClassImplementation {
 public:
  virtual ~JavaClassImplementation() = default;
  virtual std::optional<JavaValue> CallStatic(std::string_view method, std::span<const JavaArg> args) = 0;
  virtual std::optional<std::shared_ptr<JavaInstance>> Construct(std::span<const JavaArg> /*args*/) {
    return std::nullopt;
  }
};

}  // namespace engine::bridge

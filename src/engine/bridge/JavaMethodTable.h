#pragma once
// engine::bridge::JavaMethodTable: methods of an implemented class or object by name and parameter
// types, so that stand-ins declare what they offer instead of matching names by hand. Like Java,
// one name may have several overloads; a call matches the overload whose parameter types equal the
// argument types exactly (no widening: an int is not a float).
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bridge/JavaValue.h"

namespace engine::bridge {

class JavaMethodTable {
 public:
  using Body = std::function<JavaValue(std::span<const JavaArg>)>;

  JavaMethodTable& Add(std::string name, std::vector<JavaType> parameters, Body body);
  // The body's result, or nullopt when no overload matches.
  std::optional<JavaValue> Invoke(std::string_view name, std::span<const JavaArg> args) const;

 private:
  struct Method {
    std::string name;
    std::vector<JavaType> parameters;
    Body body;
  };
  static bool Matches(const Method& method, std::span<const JavaArg> args);

  std::vector<Method> methods_;
};

}  // namespace engine::bridge

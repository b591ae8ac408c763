#pragma once
// engine::bridge::JavaCall: one call as a recording bridge or a stand-in keeps it, for tests.
#include <string>
#include <vector>

#include "engine/bridge/JavaValue.h"

namespace engine::bridge {

struct JavaCall {
  std::string className;
  std::string method;  // "<init>" for a constructor
  std::vector<JavaArg> args;
  bool isStatic = false;

  bool operator==(const JavaCall&) const = default;
};

}  // namespace engine::bridge
